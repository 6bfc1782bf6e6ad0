#!/usr/bin/env bash
# A census CSV of 100,000 rows whose tenth data row lost a closing quote, opened from the command
# line of the real program in a virtual X server: the program says the file is damaged and names
# the line where the quote opened (read on the screen), opens none of it, and the file stays as it
# was, byte for byte, until the program has ended. Then, on a small sheet, files whose quotes fold
# records are opened through File > Open Document File and its chooser: a title line whose quote
# was lost and closed by a stray one in data row 2, and ten titles over rows of three fields with a
# quote opened in line 12 that closes in line 15, or in line 1500. Each box names both lines; the
# small sheet stays, Ctrl+S writes it, and the damaged files stay as they were.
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
rm -f census.csv

printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
printf '"Surname","Forename,"Age","Place","Born"\n"Smith","John","34","York","1850"\n' >title.csv
printf '"Brown","Ma"ry","30","Leeds","1855"\n"Green","Ann","5","Hull","1846"\n"White","Tom","61","Kent","1790"\n' >>title.csv
# Ten titles over rows of three fields; line `opens` opens a quote (inside a field, given `inside`)
# and line `closes` closes it, of `lines` lines.
narrow() {
	awk -v opens="$1" -v closes="$2" -v lines="$3" -v inside="$4" 'BEGIN {
		print "Number,Surname,Forename,Age,Place,Occupation,Relation,Born,Parish,Notes"
		for(l = 2; l <= lines; l++) {
			r = l - 1
			if(l == opens)
				printf inside ? "r%d,Na\"me %d,Place %d\n" : "r%d,\"Name %d,Place %d\n", r, r, r
			else if(l == closes)
				printf "r%d,Name\" %d,Place %d\n", r, r, r
			else
				printf "r%d,Name %d,Place %d\n", r, r, r
		}
	}'
}
narrow 12 15 30 0 >narrow.csv
narrow 12 1500 1510 1 >pastlimit.csv
damaged="title.csv narrow.csv pastlimit.csv"
# shellcheck disable=SC2086
sums=$(md5sum $damaged)
start_on small.csv
for named in "title.csv 1 3." "narrow.csv 12 15." "pastlimit.csv 12 1500."; do
	read -r name opened closes <<<"$named"
	open_menu File
	click_item 0 # Open Document File
	chooser=$(wait_window "^Open$") || fail "no file chooser"
	choose_path "$chooser" "$work/$name"
	box_names() { box=$(question_window) && box_reads "$box" "$name" damaged: "$opened" closes "$closes"; }
	wait_for "$gui_deadline" box_names || fail "no box named lines $opened and $closes of $name: ${read_words:-}"
	takes_keys "$box" || fail "the box did not get the keyboard"
	xdotool key Return 2>/dev/null
	wait_gone "$box" || fail "the box stayed open"
	window_named "^small.csv - " >/dev/null || fail "$name was opened: $(windows | tr '\n' ';')"
done
# shellcheck disable=SC2086
[ "$(md5sum $damaged)" = "$sums" ] || fail "a damaged file was changed"
# Ctrl+S writes the sheet that is open, and nothing else.
focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool key ctrl+s
saved() { [ "$(cat small.csv)" = "$(printf '"Name","Place"\n"Ann","Leeds"\n"Bob","York"')" ]; }
wait_for "$gui_deadline" saved || fail "Ctrl+S did not write small.csv: $(cat small.csv)"
# shellcheck disable=SC2086
[ "$(md5sum $damaged)" = "$sums" ] || fail "a damaged file was changed by the save"
stop
# shellcheck disable=SC2086
[ "$(md5sum $damaged)" = "$sums" ] || fail "a damaged file was changed"
echo "ok"
