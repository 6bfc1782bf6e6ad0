#!/usr/bin/env bash
# Smart Paste of a big table in the real program under a virtual X server, stopped half-way: a
# sheet from a template whose Surname column has a picklist and a condition script that writes
# each Surname left in capitals; its first Surname cell clicked, a letter typed and taken back with
# Escape; the clipboard (xclip, another X client) holding a table of 300,000 rows with a title
# line; the tool bar's "paste to current row from clipboard", the window's Paste, and the progress
# window's Stop clicked once its bar is past the half. The status line then tells how many rows
# were pasted and counts the rows there are, the last row shows its number, and the copy that
# Ctrl+S saves holds the rows pasted, in order, each left as a typed one is (its Surname in
# capitals), then the template's empty rows.
# Usage: smart_paste_stop.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1

mkdir -p "$work/prog/include/templates" "$work/prog/include/conditions"
printf '{TEMPLATE=surnames>>AUTHOR=Test}\r\n{FIELD=Surname>>WIDTH=120>>VISIBLE=1>>PICKLIST=1>>}\r\n{FIELD=Forename>>WIDTH=120>>VISIBLE=1>>}\r\n{FIELD=Place>>WIDTH=120>>VISIBLE=1>>}\r\n' \
	>"$work/prog/include/templates/surnames.tpl"
printf '_Surname() { write(toupper(getvalue("?"))); }\r\n' >"$work/prog/include/conditions/surnames.vmc"
printf 'CLIPCOPYPASTEBUTTONS=1\r\nSHOWROWNUMBERS=1\r\n' >"$work/prog/include/vellumark.ini"

rows=300000
awk -v n="$rows" 'BEGIN { print "Surname,Forename,Place"; for (i = 1; i <= n; i++) printf "smith%06d,john%06d,leeds%06d\n", i, i, i }' \
	>"$work/table.csv"


start
answer_until main_up || fail "the main window did not appear"

# File > New Document From Template > surnames.tpl.
new_from_template || fail "$template_error"

# The status line, read from the screen: every word of it on one line.
status_area=720x24+8+734
status_reads() { reads_words "$work/status.png" "$status_area" "$@"; }
wait_for "$gui_deadline" status_reads "[records:25]" || fail "the new sheet's status line reads \"$read_words\""

# The first Surname cell entered: its picklist is up, as a user typing there sees it.
surname_x=85 first_row_y=491
xdotool mousemove "$surname_x" "$first_row_y" click 1
xdotool type --delay 60 x
xdotool key Escape

# The table on the clipboard, served by xclip until the test ends.
serve_clipboard "$work/table.csv" || fail "xclip did not take the clipboard"

# The tool bar: Open, Save, Print, Append, Insert, Delete, copy the row, paste to the row.
xdotool mousemove 269 432 click 1
dialog=$(wait_window "^Special Paste from clipboard$") || fail "no clip-paste window after a click on the tool bar's paste"
wait_drawn "$work/dialog.png" 16 "$dialog" || fail "the clip-paste window was not drawn"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# Its Paste: 100 x 26, 10 from the right and the bottom.
xdotool mousemove $((X + WIDTH - 60)) $((Y + HEIGHT - 23)) click 1

# The progress window: 360 x 96, no title; its bar from 12 to 12 from the right, 32 to 50 down.
progress_window() {
	local list w
	list=$(visible_windows) || return 1
	for w in $list; do
		[ "$w" = "$main" ] || [ "$w" = "$dialog" ] && continue
		WIDTH=0 HEIGHT=0
		eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
		[ "$WIDTH" -eq 360 ] && [ "$HEIGHT" -eq 96 ] && { progress=$w; return 0; }
	done
	return 1
}
wait_for "$gui_deadline" progress_window || fail "no progress window after the clip-paste window's Paste"
eval "$(xdotool getwindowgeometry --shell "$progress")"
bar_x=$((X + 13 + (WIDTH - 26) * 55 / 100)) bar_y=$((Y + 41))
empty_bar=$(pixel "$bar_x" "$bar_y")
past_half() { window_gone "$progress" || [ "$(pixel "$bar_x" "$bar_y")" != "$empty_bar" ]; }
wait_for "$gui_deadline" past_half || fail "the progress bar did not pass the half"
window_gone "$progress" && fail "the paste ended before its Stop could be clicked"
# Its Stop: 80 x 24, 12 from the right, 10 from the bottom.
xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 22)) click 1
wait_gone "$progress" || fail "the progress window stayed after a click on its Stop"
wait_gone "$dialog" || fail "the clip-paste window stayed open after the stopped paste"

# The status line says how many rows the paste put in, and counts them with the template's 24
# empty rows below them.
note_read() {
	status_reads "Paste" "stopped:" || return 1
	pasted=$(sed -n 's/.* stopped: \([0-9]*\) of '"$rows"' rows pasted .*/\1/p' <<<"$read_words")
	[ -n "$pasted" ]
}
wait_for "$gui_deadline" note_read || fail "the status line reads \"$read_words\", not how many rows were pasted"
[ "$pasted" -gt $((rows / 2)) ] && [ "$pasted" -lt "$rows" ] ||
	fail "$pasted rows pasted: not a paste stopped past its half"
total=$((pasted + 24))
wait_for "$gui_deadline" status_reads "[records:$total]" || fail "the status line reads \"$read_words\", not [records:$total]"

# The last row's number, at the foot of the row number column once Ctrl+End has gone there.
keyboard_to "$main"
xdotool key ctrl+End
last_number_area=60x26+22+680
wait_words "$work/numbers.png" "$last_number_area" "$total" || fail "the row numbers at the sheet's end read \"$read_words\", not $total"

# Ctrl+S: the new sheet has no file yet, so the chooser asks for one.
xdotool key ctrl+s
chooser=$(wait_window "^Save As csv file$") || fail "Ctrl+S showed no chooser"
choose_path "$chooser" "$work/saved.csv"
saved() { [ -s "$work/saved.csv" ] && [ "$(wc -l <"$work/saved.csv")" -eq $((total + 1)) ]; }
wait_for "$gui_deadline" saved || fail "saved.csv holds $(wc -l <"$work/saved.csv" 2>/dev/null) lines, not $((total + 1))"

# The rows pasted, in order, their Surname in capitals; then the empty rows.
tr -d '\r"' <"$work/saved.csv" >"$work/saved.txt"
awk -v n="$pasted" 'BEGIN { print "Surname,Forename,Place"; for (i = 1; i <= n; i++) printf "SMITH%06d,john%06d,leeds%06d\n", i, i, i
	for (i = 1; i <= 24; i++) print ",," }' >"$work/expected.txt"
cmp -s "$work/saved.txt" "$work/expected.txt" ||
	fail "saved.csv differs from the rows pasted: $(diff "$work/expected.txt" "$work/saved.txt" | head -n 6 | tr '\n' '|')"

stop
echo "ok"
