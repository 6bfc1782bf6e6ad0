#!/usr/bin/env bash
# Menus of the real program in a virtual X server taken with one press: the button pressed on a
# menu title opens the menu and stays down while the pointer goes down to an item; the release
# there runs the item and closes the menu, also after a submenu opened and closed on the way.
# The Edit items copy to the clipboard, where another program (xclip) reads what they did.
# Usage: menu_press_release.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_small_sheet

# With the cell at `x y` the cursor's: the button pressed on the Edit title and held, the pointer
# moved down to item `i` in steps and released there once the item is highlighted; then `after`
# (more xdotool moves, sent with the release). The clipboard must then hold `want`.
press_hold_release() {
	local cell=$1 i=$2 want=$3 after=${4:-} x
	printf 'none' | xclip -selection clipboard -i
	wait_clipboard none || fail "xclip did not take the clipboard"
	xdotool mousemove $cell click 1
	x=$(title_x Edit)
	xdotool mousemove "$x" 12 mousedown 1
	wait_for "$gui_deadline" menu_open || fail "no menu opened on a press on \"Edit\""
	read -r _ menu_x menu_y _ _ <<<"$m"
	# Down from the title over the items above the one taken.
	local y k
	for y in 16 20; do
		xdotool mousemove "$x" "$y"
	done
	for ((k = 0; k < i; k++)); do
		xdotool mousemove $((menu_x + 40)) $((menu_y + 2 + 22 * k + 11))
	done
	point_item "$i"
	# shellcheck disable=SC2086
	xdotool mouseup 1 $after
	wait_for "$gui_deadline" menu_closed || fail "the menu stayed open after the release on item $i"
	wait_clipboard "$want" || fail "the release on item $i gave \"$(clipboard | head -c 80)\", not \"$want\""
}
press_hold_release "$ann" 0 Ann
press_hold_release "$bob" 0 Bob
# The pointer moving on right after the release, over the next items and out of the menu.
press_hold_release "$leeds" 0 Leeds "mousemove $((menu_x + 40)) $((menu_y + 60)) mousemove 600 600"
# Further down, over the items above it.
all=$(printf '"Name","Place"\r\n"Ann","Leeds"\r\n"Bob","York"\r')
press_hold_release "$ann" 3 "$all"

# File: held on "Recent Documents" until its submenu opens, back up to "Open Document File" (the
# submenu closes) and released there: the file chooser opens.
xdotool mousemove "$(title_x File)" 12 mousedown 1
wait_for "$gui_deadline" menu_open || fail "no menu opened on a press on \"File\""
read -r _ menu_x menu_y _ _ <<<"$m"
xdotool mousemove $((menu_x + 60)) $((menu_y + 2 + 22 + 11))
wait_for "$gui_deadline" popups_are 2 || fail "resting on \"Recent Documents\" with the button held opened no submenu"
xdotool mousemove $((menu_x + 60)) $((menu_y + 2 + 11))
# The submenu closes when the pointer is over the item, which is then the menu's cursor.
wait_for "$gui_deadline" popups_are 1 || fail "the submenu stayed open over \"Open Document File\""
xdotool mouseup 1
wait_window "^Open$" >/dev/null || fail "the release on \"Open Document File\" opened no chooser ($(windows | tr '\n' ';'))"
stop
echo "ok"
