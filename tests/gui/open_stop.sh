#!/usr/bin/env bash
# The Stop of a big open, pressed at every moment of it, in the real program in a virtual X server.
# Started on a small sheet, the program opens a CSV file of 64 MB (some of its records hold line
# breaks inside quotes) through File > Open Document File and its chooser, and a small X client
# (progress_watch) clicks the progress window's Stop as a user does: as the window shows; while the
# records are counted (the bar past its middle, its text as it showed); at a file of NUL bytes once
# its bar is full (just before the question about column titles); once the rows' bar is nearly
# full; as the rows begin. Then the same from the command line, as the rows begin.
# Each open ends at once and no question follows: a box says the loading was stopped, then the
# window names small.csv again and Ctrl+S writes it again as it was; or the box adds "Records may
# be missing!" (the rows made so far are kept), the window names no file and Ctrl+S asks for a
# name (the chooser, closed). A click on the rows is heeded at the next look, which may come once
# they are all made (the sheet as it was); one that came just as the Stop went found none to
# press: the file is open, and Ctrl+S writes it again as it was. Every file stays byte for byte.
# What the window shows meanwhile: the bar moves while the file is read, and "Loading  <records>
# Records" counts the file's records, not its lines (read on the screen, in English and French).
# Usage: open_stop.sh <program> <progress_watch> <work folder>
set -u
program=$1
watch=$2
work=$3
. "$(dirname "$0")/real_menus.sh"

prepare_copy
cd "$work" || exit 1
trap 'rm -f "$work/big.csv" "$work/damaged.csv"' EXIT
# As the program writes them: a save of their whole sheet gives the same bytes.
printf '"Name","Place"\n"Ann","Leeds"\n"Bob","York"\n' >small.csv
records=1100000
awk -v n=$records 'BEGIN {
	printf "\"Name\",\"Place\",\"Year\",\"Notes\"\n"
	for(i = 0; i < n; i++)
		printf "\"Surname%d\",\"Place %d\",\"%d\",\"%s\"\n", i, i % 97, 1800 + i % 200,
		       i % 5 ? "a note of the census that runs on" : "a note of two\nlines"
}' >big.csv
head -c $((64 << 20)) /dev/zero >damaged.csv
[ "$(stat -c %s big.csv)" -ge $((64 << 20)) ] || fail "big.csv is smaller than a big open"
smallsum=$(md5sum <small.csv) bigsum=$(md5sum <big.csv) nulsum=$(md5sum <damaged.csv)
files_as_they_were() {
	[ "$(md5sum <small.csv)" = "$smallsum" ] || fail "$1: small.csv was changed"
	[ "$(md5sum <big.csv)" = "$bigsum" ] || fail "$1: big.csv was changed"
	[ "$(md5sum <damaged.csv)" = "$nulsum" ] || fail "$1: damaged.csv was changed"
}

# The progress window: its place on the screen, `progress` its geometry.
progress_shown() {
	local list
	list=$(windows) || return 1
	progress=$(awk '$4 == 360 && $5 == 96 { print $4 "x" $5 "+" $2 "+" $3; exit }' <<<"$list")
	[ -n "$progress" ]
}
# Starts the watcher of the next progress window, clicking its Stop at `moment` ("" for none); its
# picture once the text changed is kept in loading.ppm.
watch_progress() {
	rm -f "$work/loading.ppm"
	if [ -n "$1" ]; then
		"$watch" 600 stop "$1" shot "$work/loading.ppm" >"$work/watch.txt" 2>&1 &
	else
		"$watch" 600 shot "$work/loading.ppm" >"$work/watch.txt" 2>&1 &
	fi
	watcher=$!
}
watch_ended() { grep -qE '^(gone|none)$' "$work/watch.txt"; }
clicked() { grep -q '^clicked' "$work/watch.txt"; }
# File > Open Document File, `file` chosen.
open_file() {
	open_menu File
	click_item 0
	chooser=$(wait_window "^Open$") || fail "no file chooser"
	choose_path "$chooser" "$work/$1"
}
# The bar's fillings the watcher saw while the text was as it first showed: the read.
read_fillings() {
	awk 'NF == 3 && $3 ~ /^[0-9a-f]+$/ { if(first == "") first = $3; if($3 == first) print $2 }' "$work/watch.txt" | sort -un
}

# A box over the main window (the progress window, which may stand a moment after the open, is
# none).
box_shown() {
	local w g
	w=$(question_window) || return 1
	g=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || return 1
	! grep -qx 'WIDTH=360' <<<"$g" || ! grep -qx 'HEIGHT=96' <<<"$g"
}
# The box after the Stop: `kept` is set when it says that records may be missing. Answered.
stop_box() {
	local what=$1 x y w h
	told() {
		box=$(question_window) || return 1
		read -r _ x y w h _ <<<"$(windows | awk -v id="$box" '$1 == id')"
		[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" Loading stopped!
	}
	wait_for "$gui_deadline" told || fail "$what: no box said the loading was stopped: ${read_words:-}"
	kept=
	case "$read_words" in *" missing! "*) kept=1 ;; esac
	case "$read_words" in *" titles "*) fail "$what: the question about titles came after the Stop" ;; esac
	# A box shown before the main window may not take the keyboard at the first asking; it is
	# looked for again each time.
	box_takes_keys() { box=$(question_window) && takes_keys "$box"; }
	wait_for "$gui_deadline" box_takes_keys || fail "$what: the box did not get the keyboard ($(windows | tr '\n' ';'))"
	xdotool key Return 2>/dev/null
	wait_gone "$box" || fail "$what: the box stayed open"
}
# Ctrl+S in the main window, and what it does: writes `1` again as it was, or asks for a name.
save_key() {
	local what=$1 file=${2:-} before
	[ -n "$file" ] && before=$(stat -c %y "$file")
	focus_window "$main" || fail "$what: the main window did not get the keyboard"
	xdotool key ctrl+s
	if [ -n "$file" ]; then
		written() { [ "$(stat -c %y "$file")" != "$before" ]; }
		wait_for "$gui_deadline" written || fail "$what: Ctrl+S did not write $file"
	else
		chooser=$(wait_window "^Save As csv file$") || fail "$what: Ctrl+S asked for no name"
		keyboard_to "$chooser"
		xdotool key Escape
		wait_gone "$chooser" || fail "$what: the chooser stayed open"
	fi
	# The progress of the save, if any, has gone.
	wait_for "$gui_deadline" eval '! progress_shown' || fail "$what: the save's progress stayed up"
}
no_file_named() { local w; w=$(window_named "Vellumark 2") && ! xdotool getwindowname "$w" | grep -q '\.csv'; }

# One open of `file` stopped at `moment` (the progress window read meanwhile by `while_open`, when
# set); `expect` is what it may leave, one or more of: "sheet" (small.csv as it was), "kept" (the
# rows made so far, of no file), "opened" (the click came once the Stop had gone: the file is
# open). A click while the rows are made is heeded at the next look, which may come once they are
# all made: the rows' moments may leave the sheet as it was too. The outcome is checked with
# Ctrl+S; `left` is set to it.
stopped_open() {
	local file=$1 moment=$2 expect=$3 what="$1 stopped at $2"
	watch_progress "$moment"
	open_file "$file"
	[ -z "${while_open:-}" ] || $while_open
	wait_for "$gui_deadline" eval 'clicked || watch_ended' || fail "$what: the watcher did not click"
	clicked || fail "$what: no progress window with a Stop showed: $(tail -n 3 "$work/watch.txt")"
	# A stopped open never names its file: a box comes instead.
	ended_somehow() { window_named "^$file - " >/dev/null || box_shown; }
	wait_for "$gui_deadline" ended_somehow || fail "$what: the open neither ended nor asked"
	if window_named "^$file - " >/dev/null; then
		left=opened
	else
		stop_box "$what"
		left=${kept:+kept}
		left=${left:-sheet}
	fi
	wait "$watcher" 2>/dev/null
	case " $expect " in *" $left "*) ;; *) fail "$what: it left \"$left\", not one of \"$expect\"" ;; esac
	case $left in
	sheet)
		wait_for "$gui_deadline" eval 'window_named "^small.csv - " >/dev/null' || fail "$what: the window no longer names small.csv"
		main=$(window_named "^small.csv - ")
		save_key "$what" small.csv ;;
	kept)
		wait_for "$gui_deadline" no_file_named || fail "$what: the window names a file: $(windows | tr '\n' ';')"
		main=$(window_named "Vellumark 2")
		save_key "$what" ;;
	opened)
		main=$(window_named "^$file - ")
		save_key "$what" "$file"
		files_as_they_were "$what"
		open_file small.csv
		wait_for "$gui_deadline" eval 'window_named "^small.csv - " >/dev/null' || fail "$what: small.csv did not open again"
		main=$(window_named "^small.csv - ") ;;
	esac
	files_as_they_were "$what"
	echo "$SECONDS s: $what: it left \"$left\""
}

# What the window says and shows while big.csv is opened: its records to load, and a bar that
# moved while the file was read.
loading_text=(Loading $records Records)
tells_the_open() {
	local word words
	wait_for "$gui_deadline" test -s "$work/loading.ppm" || fail "the progress window's text did not change"
	words=" $(screen_words "$work/loading.ppm" 360x96+0+0 | awk '{ print $3 }' | tr '\n' ' ') "
	for word in "${loading_text[@]}"; do
		case "$words" in *" $word "*) ;; *) fail "the progress window did not read \"${loading_text[*]}\": $words" ;; esac
	done
}
bar_moved() {
	[ "$(read_fillings | awk '$1 > 0 && $1 < 334' | wc -l)" -ge 2 ] ||
		fail "the bar did not move while big.csv was read: $(read_fillings | tr '\n' ' ')"
}

start_on small.csv
stopped_open big.csv shown sheet
stopped_open big.csv reading:750 sheet
stopped_open damaged.csv reading:995 sheet
while_open=tells_the_open stopped_open big.csv loading:950 "sheet kept opened"
bar_moved
# The rows kept are the sheet now: the next open starts from the small sheet again.
[ "$left" != kept ] || { stop; start_on small.csv; }
stopped_open big.csv loading "kept sheet"
stop

# From the command line, stopped while its rows are made: the first sheet is the rows kept. (The
# program folder has its vellumark.ini now: no question comes before the open, and none is
# answered blind, the Stop having the keyboard.)
watch_progress loading
start "$work/big.csv"
wait_for "$gui_deadline" eval 'clicked || watch_ended' || fail "the watcher did not end"
clicked || fail "the open of the command line was not stopped: $(tail -n 3 "$work/watch.txt")"
stop_box "the command line's open"
# The sheet before it had no file: the rows kept, or an empty sheet, have none either.
wait_for "$gui_deadline" no_file_named || fail "the command line's open names a file: $(windows | tr '\n' ';')"
main=$(window_named "Vellumark 2")
save_key "the command line's open"
files_as_they_were "the command line's open"
left=sheet
[ -z "$kept" ] || left=kept
echo "$SECONDS s: the command line's open stopped: it left \"$left\""
stop

# In French, from the command line: "Chargement de  <records> Records" and the bar of the read.
printf 'LANGUAGE=FR-FR\r\n' >"$work/prog/include/language/lang.ini"
watch_progress ""
start "$work/big.csv"
loading_text=(Chargement de $records Records)
wait_for "$gui_deadline" progress_shown || fail "no progress window in French"
tells_the_open
wait_for "$gui_deadline" eval 'window_named "^big.csv - " >/dev/null' || fail "big.csv did not open in French"
wait_for "$gui_deadline" watch_ended
bar_moved
stop
files_as_they_were "the open in French"
echo ok
