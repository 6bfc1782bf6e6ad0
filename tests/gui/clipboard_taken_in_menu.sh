#!/usr/bin/env bash
# Another program takes the clipboard while one of our menus is open: in the real program under a
# virtual X server, a click opens the Edit menu, xclip then takes the clipboard, and a click on
# "Copy ALL worksheet data" must still put the whole worksheet there, as xclip reads it back, with
# no box saying the clipboard could not be taken.
# Usage: clipboard_taken_in_menu.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"

prepare_copy
cd "$work" || exit 1
{
	printf 'Name,Place\r\n'
	for r in $(seq 1 30); do printf 'Person%02d,Town%02d\r\n' "$r" "$r"; done
} >rows.csv
start_on rows.csv

# A cursor cell, so that the Edit menu holds the copy commands.
xdotool mousemove $ann click 1
open_menu Edit
# Sent while the menu is open; xclip stays as the clipboard's owner until someone takes it.
printf 'other program' | xclip -selection clipboard -i
wait_clipboard "other program" || fail "xclip did not take the clipboard"
[ -n "$(popup)" ] || fail "the Edit menu closed when xclip took the clipboard"
point_item 3 # Copy ALL worksheet data
# No wait for the menu to close: a box that came instead has no name either.
xdotool click 1

whole_copy() { clipboard | tr -d '\r' >all.txt && grep -q 'Person30' all.txt; }
copied_or_box() { whole_copy || question_window >/dev/null; }
wait_for "$gui_deadline" copied_or_box || fail "the copy did not reach the clipboard: $(head -c 200 all.txt)"
if ! whole_copy; then
	window_shot "$(question_window)" "$work/box.png"
	fail "a box came instead of the copy (box.png); the clipboard holds \"$(head -c 100 all.txt)\""
fi
lines=$(grep -c '^"Person[0-9][0-9]","Town[0-9][0-9]"$' all.txt)
[ "$(head -n 1 all.txt)" = '"Name","Place"' ] && [ "$lines" -eq 30 ] && [ "$(wc -l <all.txt)" -eq 31 ] ||
	fail "the copy holds $(wc -l <all.txt) lines, $lines rows: $(head -n 3 all.txt | tr '\n' '|')"
stop
echo "ok"
