#!/usr/bin/env bash
# A Windows-1252 column picklist of the real program in a virtual X server: the panel shows the
# item's letters, a double click puts them into the cell, and Save writes them as the letter.
# Usage: picklist_charset.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
mkdir -p prog/include/templates
printf '{TEMPLATE=names>>VERSION=3>>}{FIELD=Name>>VISIBLE=1>>WIDTH=90>>PICKLIST=1>>FIXEDLIST=names.txt>>}{FIELD=Place>>VISIBLE=1>>WIDTH=90>>}' \
	>prog/include/templates/names.tpl
mkdir -p prog/include/picklists
printf 'Jos\xe9\r\nAnn\r\n' >prog/include/picklists/names.txt
printf 'Name,Place\r\nBob,Leeds\r\nTom,York\r\n' >sheet.csv
start_on sheet.csv

# The cursor on the first cell: the panel shows the column's list.
xdotool mousemove $ann click 1
xdotool key Escape
# The side panel, left of the image, below its tabs.
read -r _ wx wy _ _ _ <<<"$(windows | awk -v id="$main" '$1 == id')"
panel="190x300+$((wx + 4))+$((wy + 60))"
jose() { reads_words "$work/list.png" "$panel" Ann && [[ "$read_words" == *" Jos"* ]]; }
wait_for "$gui_deadline" jose || fail "the picklist panel reads: ${read_words:-}"
at=$(screen_words "$work/list.png" "$panel" | awk '$3 ~ /^Jos/ { print $1, $2; exit }')
xdotool mousemove $at click --repeat 2 --delay 80 1
copy_cell "$ann" "José"
xdotool key ctrl+s
saved() { grep -q "$(printf 'Jos\xc3\xa9,')" sheet.csv 2>/dev/null || grep -q "$(printf '"Jos\xc3\xa9"')" sheet.csv 2>/dev/null; }
wait_for "$gui_deadline" saved || fail "the sheet holds $(od -c sheet.csv | head -5)"
stop
echo "ok"
