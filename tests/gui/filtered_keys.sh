#!/usr/bin/env bash
# Keys in a filtered worksheet of the real program in a virtual X server: with the search filter
# leaving rows 1 and 3 of four, Ctrl+End and then typing fills the last shown row's last cell and
# Ctrl+Home, End and typing the first shown row's; the hidden rows (the last of the sheet among
# them) are untouched. Told by the clipboard's copy of each cell once the filter is closed.
# Usage: filtered_keys.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
printf 'Name,Place\r\nAnn,\r\nBob,York\r\nDan,\r\nEve,Hull\r\n' >four.csv
start_on four.csv

place() { echo "209 $((483 + 26 * ($1 - 1)))"; }
name_cell() { echo "89 $((483 + 26 * ($1 - 1)))"; }

# "n" is in Ann and Dan only.
filter_by n
# The shown rows now stand one under the other: Ann's, then Dan's.
shown_second() { [ "$(pixel 249 $((483 + 26)))" = "#FFF0F0" ]; }
wait_for "$gui_deadline" shown_second || fail "the filter did not leave two rows"

xdotool mousemove $(name_cell 1) click 1
focus_window "$main" || fail "the main window did not get the keyboard"
xdotool key ctrl+End
xdotool type --delay 60 Zed
xdotool key Return
xdotool key ctrl+Home End
xdotool type --delay 60 Amy
xdotool key Return

xdotool mousemove "$close_x" "$button_y" click 1
unfiltered() { [ "$(pixel 249 $((483 + 26)))" != "#FFF0F0" ]; }
wait_for "$gui_deadline" unfiltered || fail "the closed filter left the rows tinted"
copy_cell "$(place 1)" Amy
copy_cell "$(place 2)" York
copy_cell "$(place 3)" Zed
copy_cell "$(place 4)" Hull
stop
echo "ok"
