#!/usr/bin/env bash
# The right-click menu of an open cell editor in the real program in French, in a virtual X server:
# a click on a cell opens its editor, letters are typed into it, a right-click on the editor opens
# its menu, and the editor's own items read in French on the screen (read back with tesseract).
# Usage: editor_menu_french.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
mkdir -p "$work/prog/include/language"
printf 'LANGUAGE=FR-FR\r\n' >"$work/prog/include/language/lang.ini"
cd "$work" || exit 1
printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
start_on small.csv

xdotool mousemove $leeds click 1
xdotool type --delay 60 Hull
xdotool mousemove $leeds click 3
wait_for "$gui_deadline" menu_open || fail "no menu opened on a right-click on the open editor"
read -r _ mx my mw mh <<<"$m"
# Undo, Cut, Copy, Paste, Erase.
wait_words "$work/menu.png" "${mw}x${mh}+${mx}+${my}" Annuler Couper Copier Coller Effacer ||
	fail "the editor's menu reads '$read_words'"
xdotool key Escape
wait_for "$gui_deadline" menu_closed || fail "Escape left the editor's menu open"
stop
echo "ok"
