#!/usr/bin/env bash
# A GEDCOM file opened through File > Open Document File of the real program in a virtual X server,
# beside a plain file that takes the name of its linked-files folder: the sheet comes in, and once
# the linked note's save has failed a box names it, with no further key or click of the user. The
# box is read on the screen before it is answered.
# Usage: gedcom_linked_box.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_small_sheet
printf '0 HEAD\n0 @NOTE3@ NOTE first line\n0 @I1@ INDI\n1 NAME John /Smith/\n1 NOTE @NOTE3@\n0 TRLR\n' >tree.ged
# The folder cannot be made: a file has its name.
printf 'mine\n' >tree_ged_files

open_menu File
click_item 0 # Open Document File
chooser=$(wait_window "^Open$") || fail "no file chooser"
choose_path "$chooser" "$work/tree.ged"

# Whether question window `id` reads "Unable to open" on the screen.
names_failure() {
	local x y w h
	read -r _ x y w h _ <<<"$(windows | awk -v id="$1" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" Unable open
}
sheet_shown() { window_named "^tree.csv - " >/dev/null; }
wait_for "$gui_deadline" question_window >/dev/null || fail "no box came after the import"
box=$(question_window)
wait_for 60 names_failure "$box" || fail "the box does not read \"Unable to open\": ${read_words:-}"
case "$read_words" in *NOTE3*) ;; *) fail "the box does not name the note file: $read_words" ;; esac
sheet_shown || fail "the box came before the sheet: $(windows | tr '\n' ';')"
takes_keys "$box" || fail "the box did not get the keyboard"
xdotool key Return 2>/dev/null
wait_gone "$box" || fail "the box stayed open"
[ "$(cat tree_ged_files)" = "mine" ] || fail "the user's file beside the GEDCOM file was changed"
stop
echo "ok"
