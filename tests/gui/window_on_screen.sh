#!/usr/bin/env bash
# A main window stored on a second monitor, beyond the corner of a 1600 x 1000 screen
# (1500,900 - 2500,1660 in include/vellumark.cfg), opens whole on the screen at its stored size in
# the real program, and its menu opens with a click on its title.
# Usage: window_on_screen.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
export VM_GUI_SCREEN="-screen 0 1600x1000x24"
. "$(dirname "$0")/real_menus.sh"
prepare_copy

# A first session writes the window state; its placement is then replaced by the stored one.
start
answer_until main_shown || fail "the main window did not appear"
main=$(window_named "$title") || fail "the main window did not appear"
"$closer" "$main"
answer_until ended || fail "the first session did not end"
state="$work/prog/include/vellumark.cfg"
[ -s "$state" ] || fail "the first session wrote no window state"
# After the file's first 4 bytes: the normal and current rectangles (left, top, right, bottom,
# 32-bit little-endian), then the flags.
perl -e 'binmode STDOUT; print pack("l<8 C", (1500, 900, 2500, 1660) x 2, 0)' >"$work/placement"
dd if="$work/placement" of="$state" bs=1 seek=4 conv=notrunc status=none

start
answer_until main_shown || fail "the second start showed no window"
main=$(window_named "$title") || fail "the main window did not appear"
geometry() { eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null)"; }
on_screen() {
	geometry || return 1
	[ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 760 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] &&
		[ $((X + WIDTH)) -le 1600 ] && [ $((Y + HEIGHT)) -le 1000 ]
}
wait_for "$gui_deadline" on_screen || fail "the window stands at ${X:-?},${Y:-?} ${WIDTH:-?}x${HEIGHT:-?}"
wait_drawn "$work/main.png" 16 "$main" || fail "the main window was not drawn"
xdotool mousemove $((X + 22)) $((Y + 12)) click 1
wait_for "$gui_deadline" menu_open || fail "no menu opened on a click on \"File\" ($(windows | tr '\n' ';'))"
xdotool key Escape
wait_for "$gui_deadline" menu_closed || fail "the File menu stayed open"
"$closer" "$main"
answer_until ended || fail "the program did not end"
echo "the window opened at $X,$Y ${WIDTH}x$HEIGHT"
exit 0
