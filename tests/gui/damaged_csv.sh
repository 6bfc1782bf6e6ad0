#!/usr/bin/env bash
# A census CSV of 100,000 rows whose tenth data row lost a closing quote, opened from the command
# line of the real program in a virtual X server: the program says the file is damaged and names
# the line where the quote opened (read on the screen), opens none of it, and the file stays as it
# was, byte for byte, until the program has ended.
# Usage: damaged_csv.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
python3 "$(dirname "$0")/../../bench/census_csv.py" 100000 census.csv || fail "no census file"
# Line 11 (data row 10): the first field's closing quote goes.
sed -i '11s/^\("[^"]*\)"/\1/' census.csv
sum=$(md5sum <census.csv)
start census.csv

# Whether question window `id` reads all the words given on the screen.
box_reads() {
	local id=$1 x y w h
	shift
	read -r _ x y w h _ <<<"$(windows | awk -v id="$id" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" "$@"
}
# Answers the questions before it (the missing vellumark.ini) until the damaged file's box shows.
damage_told() {
	local w
	w=$(question_window) || return 1
	drawn "$work/question.png" 3 "$w" || return 1
	if box_reads "$w" damaged:; then
		box=$w
		return 0
	fi
	takes_keys "$w" && xdotool key Return 2>/dev/null
	wait_for 30 window_gone "$w"
	return 1
}
wait_for "$gui_deadline" damage_told || fail "no box said the file is damaged: ${read_words:-}"
wait_for 60 box_reads "$box" census.csv damaged: line 11 never closed. ||
	fail "the box does not name line 11: ${read_words:-}"
takes_keys "$box" || fail "the box did not get the keyboard"
xdotool key Return 2>/dev/null
wait_gone "$box" || fail "the box stayed open"
main_shown() { main=$(window_named "Vellumark") && [ -n "$main" ]; }
wait_for "$gui_deadline" main_shown || fail "the main window did not come"
window_named "^census.csv - " >/dev/null && fail "the damaged file was opened"
[ "$(md5sum <census.csv)" = "$sum" ] || fail "the damaged file was changed"
stop
[ "$(md5sum <census.csv)" = "$sum" ] || fail "the damaged file was changed"
echo "ok"
