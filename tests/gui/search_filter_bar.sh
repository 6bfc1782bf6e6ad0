#!/usr/bin/env bash
# The search filter bar of the real program in a virtual X server, worked with the mouse and real
# keys: its button opens it, a typed criterion and Return hide the row without it and tint the
# one that holds it, and its close button brings every row back untinted. Rows are told by the
# clipboard's copy of a cell and by the colour on the screen.
# Usage: search_filter_bar.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_small_sheet

# Whether the empty right part of the first row's Place cell is of colour `want`.
first_row_is() { [ "$(pixel $((${leeds% *} + 40)) "${leeds#* }")" = "$1" ]; }

plain=$(pixel $((${leeds% *} + 40)) "${leeds#* }")
[ "$plain" != "#FFF0F0" ] || fail "the first row is tinted before any search"
filter_by bob
wait_for "$gui_deadline" first_row_is "#FFF0F0" || fail "\"bob\" and Return left the first row $(pixel $((${leeds% *} + 40)) "${leeds#* }"), not tinted"
copy_cell "$ann" Bob

xdotool mousemove "$close_x" "$button_y" click 1
wait_for "$gui_deadline" first_row_is "$plain" || fail "the closed filter left the first row $(pixel $((${leeds% *} + 40)) "${leeds#* }")"
copy_cell "$ann" Ann
copy_cell "$bob" Bob
stop
echo "ok"
