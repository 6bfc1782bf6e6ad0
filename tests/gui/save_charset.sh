#!/usr/bin/env bash
# A UTF-8 sheet of names Windows-1252 lacks (Łukasiewicz, Παπαδόπουλος, Иванов, Nguyễn, Dvořák) in
# the real program in a virtual X server, its vellumark.ini setting CHARSET=WINDOWS-1252:
# - after an edit, File > Export > Open Document Spreadsheet saves the sheet first: the box says
#   the file went in UTF-8 as Windows-1252 cannot hold its letters (read on the screen), the file
#   is that UTF-8 text, and the spreadsheet, read back by LibreOffice, holds every letter; a later
#   edit and Ctrl+S keep the file UTF-8 without a box;
# - started again on the sheet as it came, an edit and Ctrl+S: the same box, the same UTF-8 file.
# Usage: save_charset.sh <program> <work folder>
set -u
program=$(realpath "$1")
work=$(realpath -m "$2")
. "$(dirname "$0")/real_menus.sh"
command -v soffice >/dev/null || { echo "LibreOffice (soffice) is missing"; exit 1; }
# The office suite's profile in the test's folder, away from any other.
export HOME=$work/home

names=("Łukasiewicz" "Παπαδόπουλος" "Иванов" "Nguyễn" "Dvořák")
# The sheet as the program writes it, with `given` (one a row) in the second column.
sheet_text() {
	local i given=("$@")
	printf '"Surname","Given"\n'
	for i in "${!names[@]}"; do printf '"%s","%s"\n' "${names[$i]}" "${given[$i]}"; done
}
plain=(Jan Nikos Ivan Van Antonin)

# A fresh program folder whose vellumark.ini sets the set and switches the spreadsheet exports on,
# and the sheet as it came.
prepare_run() {
	prepare_copy
	cd "$work" || exit 1
	printf 'CHARSET=WINDOWS-1252\r\nEXPORTEXTRA=1\r\n' >prog/include/vellumark.ini
	sheet_text "${plain[@]}" >people.csv
	# The profile made beforehand: the office suite's first start on a new one ends once it has
	# made it.
	mkdir -p "$HOME"
	soffice --headless --terminate_after_init >/dev/null 2>&1
}

# Types `text` into the cell at `x y` and leaves it with Return.
edit_cell() {
	xdotool mousemove $1 $2 click 1
	xdotool type --delay 60 "$3"
	xdotool key Return
}

# Waits for the box saying people.csv went in UTF-8, and closes it with Return.
close_utf8_notice() { close_box people.csv saved Windows-1252 cannot hold; }

# Whether people.csv is the sheet in UTF-8 with `given` in the second column.
file_is() { [ "$(cat people.csv)" = "$(sheet_text "$@")" ] && iconv -f UTF-8 -t UTF-8 people.csv >/dev/null 2>&1; }

# Rows of the sheet on the screen: the first at y 483, then every 26 pixels; the second column at x 209.
row_y() { echo $((483 + 26 * $1)); }

# 1. The export's save.
prepare_run
start_on people.csv
edit_cell 209 "$(row_y 0)" x
open_menu File
xdotool key e # Export
wait_for "$gui_deadline" popups_are 2 || fail "the Export submenu did not open ($(windows | tr '\n' ';'))"
xdotool key o # Open Document Spreadsheet [.ods]
close_utf8_notice
file_is Janx Nikos Ivan Van Antonin || fail "the export's save wrote: $(od -c people.csv | head -n 20)"
chooser=$(wait_window "^Export to ods") || fail "no export chooser"
choose_path "$chooser" "$work/people"
exported() { [ -s "$work/people.ods" ]; }
wait_for "$gui_deadline" exported || fail "people.ods was not written"
# The export has ended once its box says so: until then its progress window holds the main window,
# which takes no clicks.
close_box Document was exported

# A later edit and Ctrl+S: the file stays UTF-8, and no box comes. A box would keep the Edit menu
# from opening for the copy of the cell.
focus_window "$main" || fail "the main window did not get the keyboard back"
edit_cell 209 "$(row_y 2)" y
xdotool key ctrl+s
saved() { file_is Janx Nikos Ivany Van Antonin; }
wait_for "$gui_deadline" saved || fail "Ctrl+S wrote: $(od -c people.csv | head -n 20)"
copy_cell "89 $(row_y 1)" "${names[1]}"
stop

# LibreOffice reads every letter back from the spreadsheet (a profile of its own: the program's
# office suite may still be on its way out).
mkdir -p back
soffice -env:UserInstallation="file://$work/reader" --headless \
	--convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$work/back" "$work/people.ods" \
	>"$work/convert.txt" 2>&1 || fail "LibreOffice could not read people.ods: $(cat "$work/convert.txt")"
[ -s back/people.csv ] || fail "LibreOffice gave no text of people.ods: $(cat "$work/convert.txt")"
for i in "${!names[@]}"; do
	grep -qF "${names[$i]}" back/people.csv || fail "people.ods lacks ${names[$i]}: $(cat back/people.csv)"
done
grep -qF "Janx" back/people.csv || fail "people.ods lacks the edit: $(cat back/people.csv)"

# 2. Ctrl+S alone, on the sheet as it came.
prepare_run
start_on people.csv
edit_cell 209 "$(row_y 4)" z
xdotool key ctrl+s
close_utf8_notice
file_is Jan Nikos Ivan Van Antoninz || fail "Ctrl+S wrote: $(od -c people.csv | head -n 20)"
stop
echo "ok"
