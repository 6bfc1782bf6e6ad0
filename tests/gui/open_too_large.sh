#!/usr/bin/env bash
# A worksheet file that the memory left cannot open is refused before it is read: the real
# program in a virtual X server, its address space limited (prlimit, as ulimit -v does at the
# start) to what it holds plus less than the open of the file would take, opens the file through
# File > Open Document File and its chooser. A box says the file is too large for the memory left
# (read on the screen); the program goes on with the sheet it showed, and the file is unchanged.
# A sanitizer build cannot run under an address-space limit: the program given is the build's own
# when it has no sanitizer, else the Release build's (make test builds both).
# Usage: open_too_large.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
command -v prlimit >/dev/null || { echo "prlimit (util-linux) is missing"; exit 1; }
[ -x "$program" ] || { echo "no program at $program (make release builds it)"; exit 1; }
start_on_small_sheet
# 40 MB of rows: its open takes about 100 MB beyond what the program holds.
awk 'BEGIN {
	printf "Name,Place,Year,Notes\r\n"
	for(i = 0; i < 700000; i++)
		printf "Surname%d,Place%d,%d,note %d of the census\r\n", i, i % 97, 1800 + i % 200, i
}' >big.csv
trap 'rm -f "$work/big.csv"' EXIT
before=$(md5sum <big.csv)
size=$(stat -c %s big.csv)

# Room for the menus, the chooser and the box, but far less than four times the file.
limit_room_to $((size * 2))
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"; }
peak=$(peak_kb)

open_menu File
click_item 0 # Open Document File
chooser=$(wait_window "^Open$") || fail "no file chooser"
choose_path "$chooser" "$work/big.csv"

box_reads() {
	local x y w h
	box=$(question_window) || return 1
	read -r _ x y w h _ <<<"$(windows | awk -v id="$box" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" big.csv too large for the memory
}
wait_for "$gui_deadline" box_reads || fail "no box said big.csv is too large for the memory left: ${read_words:-}"
takes_keys "$box" || fail "the box did not get the keyboard"
xdotool key Return 2>/dev/null
wait_gone "$box" || fail "the box stayed open"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"

# The sheet shown before is still the one open, and the file refused is as it was.
window_named "^small.csv - " >/dev/null || fail "the main window no longer shows small.csv: $(windows | tr '\n' ';')"
[ "$(md5sum <big.csv)" = "$before" ] || fail "big.csv was changed"
# Refused before it was read: the program never held the file's bytes (the same box ends an open
# that runs out of memory on the way).
[ $(($(peak_kb) - peak)) -lt $((size / 2048)) ] || fail "the program read big.csv: its peak grew from $peak kB to $(peak_kb) kB"
# The program still takes the user's input, on the sheet it showed: a cell copied from the Edit menu.
focus_window "$main" || fail "the main window did not get the keyboard back"
copy_cell "$bob" Bob
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
