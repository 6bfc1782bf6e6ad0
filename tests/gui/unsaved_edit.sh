#!/usr/bin/env bash
# What is typed into a cell and left there, without Return or Tab, belongs to the sheet: in the
# real program in a virtual X server, Ctrl+S writes it, and the window's close box asks the
# question about a modified worksheet, whose Yes writes it before the program ends.
# Usage: unsaved_edit.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
. "$(dirname "$0")/real_menus.sh"

# The sheet's second cell of the first row is empty; the cells stand where those of small.csv do.
start_on_sheet() {
	prepare_copy
	cd "$work" || exit 1
	printf 'Name,Place\r\nAnn,\r\nBob,York\r\n' >sheet.csv
	start_on sheet.csv
}
# A click on Ann's empty Place cell, then "last-entry" key by key, nothing after it.
type_last_entry() {
	xdotool mousemove $leeds click 1
	xdotool type --delay 60 last-entry
}
saved() { grep -q '^"Ann","last-entry"$' "$work/sheet.csv"; }

start_on_sheet
type_last_entry
focus_window "$main" || fail "the main window did not get the keyboard"
xdotool key ctrl+s
wait_for "$gui_deadline" saved || fail "Ctrl+S wrote $(tr '\n' '|' <"$work/sheet.csv") without the text in the open cell"
stop

start_on_sheet
type_last_entry
"$closer" "$main"
wait_window_question() { q=$(question_window); }
wait_for "$gui_deadline" wait_window_question || fail "the close box asked nothing"
eval "$(xdotool getwindowgeometry --shell "$q")"
wait_words "$work/question.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" Worksheet want save ||
	fail "the close box asked \"$read_words\", not whether to save the modified worksheet"
takes_keys "$q" || fail "the question did not get the keyboard"
xdotool key Return # Yes
wait_end
saved || fail "Yes to the question wrote $(tr '\n' '|' <"$work/sheet.csv")"
echo "ok"
