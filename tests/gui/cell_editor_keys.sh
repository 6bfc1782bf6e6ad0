#!/usr/bin/env bash
# The cell editor of the real program in a virtual X server, worked with real keys after a click:
# after a click on a cell typed letters go into its editor, and Return commits the text and
# closes the editor, as Tab does. The editor is seen on the screen (an edited cell is drawn white,
# the cursor's cell without an editor in the selection colour) and the text through the clipboard.
# Usage: cell_editor_keys.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_small_sheet

# Whether the cell whose centre is at `x y` shows an editor: its empty right part is white.
editing() { [ "$(pixel $(($1 + 50)) "$2")" = "#FFFFFF" ]; }
not_editing() { ! editing "$@"; }

# A click on the cell at `x y`, "Q" typed, then `key`: the editor must close and the cell hold
# its text with the Q.
ends_edit() {
	local key=$1 x=$2 y=$3 want=$4
	xdotool mousemove "$x" "$y" click 1
	xdotool type --delay 60 Q
	wait_for "$gui_deadline" editing "$x" "$y" || fail "the cell at $x,$y clicked and typed into shows no editor"
	xdotool key "$key"
	wait_for "$gui_deadline" not_editing "$x" "$y" || fail "$key after a click left the editor of the cell at $x,$y open"
	copy_cell "$x $y" "$want"
}
ends_edit Return $ann AnnQ
ends_edit Tab $bob BobQ
# Again on a cell just left with Return.
ends_edit Return $ann AnnQQ
stop
echo "ok"
