#!/usr/bin/env bash
# A Windows-1252 note opened from the cell menu of the real program in a virtual X server: the
# note editor holds its letters (read through the clipboard by another X client), and after typing
# and Save the file holds them in Windows-1252 still, with the typed text.
# Usage: note_editor_charset.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
mkdir -p prog/include/templates
printf '{TEMPLATE=notes>>VERSION=3>>}{FIELD=Note>>VISIBLE=1>>WIDTH=90>>HYPERLINK=1>>}{FIELD=Place>>VISIBLE=1>>WIDTH=90>>}' \
	>prog/include/templates/notes.tpl
printf 'Ojciec: Fran\xe7ois M\xfcller, ur. 1850' >n.txt
printf 'Note,Place\r\n%s/n.txt,Leeds\r\nBob,York\r\n' "$work" >sheet.csv
start_on sheet.csv

# The cell's editor, and its menu: the program takes the two clicks in the order the server sends
# them, so the editor is open when the second comes.
xdotool mousemove $ann click 1
xdotool mousemove $ann click 3
wait_for "$gui_deadline" menu_open || fail "no menu opened on the cell editor"
read -r _ mx my mw mh <<<"$m"
wait_words "$work/menu.png" "${mw}x${mh}+${mx}+${my}" Edit This Note || fail "the menu reads: ${read_words:-}"
item_y=$(screen_words "$work/menu.png" "${mw}x${mh}+${mx}+${my}" | awk '$3 == "This" { print $2; exit }')
xdotool mousemove $((mx + 40)) "$item_y" click 1
note=$(wait_window "^View/Edit Note") || fail "no note editor opened"
focus_window "$note" || fail "the note editor did not get the keyboard"
xdotool key ctrl+a ctrl+c
wait_clipboard "Ojciec: François Müller, ur. 1850" || fail "the note editor holds \"$(clipboard)\""
xdotool key ctrl+End
xdotool type --delay 40 " zm. 1920"
read -r _ nx ny nw nh _ <<<"$(windows | awk -v id="$note" '$1 == id')"
xdotool mousemove $((nx + nw - 54)) $((ny + nh - 17)) click 1
wait_gone "$note" || fail "the note editor stayed open after Save"
want=$(printf 'Ojciec: Fran\xe7ois M\xfcller, ur. 1850 zm. 1920' | od -An -tx1)
got=$(od -An -tx1 <n.txt)
[ "$got" = "$want" ] || fail "the note holds $got"
stop
echo "ok"
