#!/usr/bin/env bash
# Typing after the keys that move the cursor, in the real program in a virtual X server, the
# letters sent key by key at a typist's pace: right after the sheet opens from the command line,
# Ctrl+End and a name go into the last record; Ctrl+Enter on record 3's Parish opens a record 4
# whose first field takes "Nowak" and, after Tab, its second "Anna"; after a search typed into the
# filter bar, and after the bar's close button, the letters go into the sheet, not the bar; in a
# sheet just made from a template (File > New Document From Template) they go into its first cell.
# Each step is told by the file that Ctrl+S writes.
# Usage: typing_after_keys.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
printf 'Surname,Forename,Parish\r\nKowal,Jan,Leeds\r\nNowicki,Piotr,York\r\nZiel,Ewa,Leeds\r\n' >parish.csv
mkdir -p "$work/prog/include/templates"
printf '{TEMPLATE=parish>>AUTHOR=Test}\r\n{FIELD=Surname>>WIDTH=120>>VISIBLE=1>>}\r\n{FIELD=Forename>>WIDTH=120>>VISIBLE=1>>}\r\n' \
	>"$work/prog/include/templates/parish.tpl"
start_on parish.csv
focus_window "$main" || fail "the main window did not get the keyboard"

# Cells on the screen: columns 120 pixels wide, rows 26 high.
cell() { echo "$((89 + 120 * $2)) $((483 + 26 * ($1 - 1)))"; }
typist() { xdotool type --delay 150 "$1"; }

# Ctrl+S, then waits until the file holds every line given (each field quoted, as it is written).
saved_lines() {
	local line text
	text=$(tr -d '\r' <parish.csv)
	for line in "$@"; do
		grep -qxF "$line" <<<"$text" || return 1
	done
}
# The save's progress window takes the keyboard; with no window manager to give it back, the test
# does.
save_holds() {
	xdotool key ctrl+s
	wait_for "$gui_deadline" saved_lines "$@" || fail "after $step the saved file reads: $(tr -d '\r' <parish.csv | tr '\n' '|')"
	focus_window "$main" || fail "the main window did not get the keyboard back after the save"
}

step="the open, Ctrl+End and Qq"
xdotool key ctrl+End
typist Qq
xdotool key Return
save_holds '"ZielQq","Ewa","Leeds"'

step="Ctrl+Enter on record 3's Parish, Nowak, Tab and Anna"
xdotool mousemove $(cell 3 2) click 1
xdotool key ctrl+Return
typist Nowak
xdotool key Tab
typist Anna
save_holds '"ZielQq","Ewa","Leeds"' '"Nowak","Anna",""'

step="a search for nowak, then Lis"
filter_by nowak
typist Lis
xdotool key Return
save_holds '"Nowak","AnnaLis",""'

step="the filter's close button, then ka"
xdotool mousemove "$close_x" "$button_y" click 1
typist ka
xdotool key Return
save_holds '"Kowal","Jan","Leeds"' '"Nowak","AnnaLiska",""'
stop

# A sheet made from a template: its first cell takes the letters typed at once.
start
answer_until main_up || fail "the main window did not appear"
focus_window "$main" || fail "the main window did not get the keyboard"
new_from_template || fail "$template_error"
typist Abc
xdotool key Tab
typist Def
xdotool key ctrl+s
chooser=$(wait_window "^Save As csv file$") || fail "Ctrl+S asked for no file name"
choose_path "$chooser" "$work/made.csv"
made() { sed -n 2p "$work/made.csv" 2>/dev/null | tr -d '\r' | grep -qxF '"Abc","Def"'; }
wait_for "$gui_deadline" made || fail "after the new sheet, Abc, Tab and Def the saved file reads: $(tr -d '\r' <"$work/made.csv" | head -n 3 | tr '\n' '|')"
stop
echo "ok"
