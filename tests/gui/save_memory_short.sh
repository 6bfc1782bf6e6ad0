#!/usr/bin/env bash
# A save that runs out of memory in the real program in a virtual X server: a worksheet of a million
# rows is shown, the program's address space is limited (prlimit, as ulimit -v does at the start)
# to what it holds plus 40 MB, and File > Export > Vellumark QDX, whose file is made whole before it
# is written, is tried three times. Each try ends with a box saying the file could not be saved for
# want of memory (read on the screen); none leaves a temporary file in the folder or open in the
# program, and the worksheet file is unchanged. With the limit lifted the same export writes the
# file whole.
# A sanitizer build cannot run under an address-space limit: the program given is the build's own
# when it has no sanitizer, else the Release build's (make test builds both).
# Usage: save_memory_short.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
limit_tools_present
prepare_copy
cd "$work" || exit 1
printf 'EXPORTQDX=1\r\n' >prog/include/vellumark.ini
write_million_rows big.csv
trap 'rm -f "$work/big.csv" "$work/copy.qdx"' EXIT
sum=$(md5sum <big.csv)
start_on big.csv

# The temporaries of a save of copy.qdx, in the folder and among the program's open files.
temporaries_on_disk() { find "$work" -maxdepth 1 -name '.copy.qdx.vellumark-*' | wc -l; }
temporaries_open() {
	local fd n=0
	for fd in /proc/"$pid"/fd/*; do
		case "$(readlink "$fd" 2>/dev/null)" in *"/.copy.qdx.vellumark-"*) n=$((n + 1)) ;; esac
	done
	echo "$n"
}

# File > Export > Vellumark QDX, into copy.qdx.
export_qdx() {
	focus_window "$main" || fail "the main window did not get the keyboard back"
	open_menu File
	xdotool key e # Export
	wait_for "$gui_deadline" popups_are 2 || fail "the Export submenu did not open ($(windows | tr '\n' ';'))"
	xdotool key v # Vellumark QDX
	chooser=$(wait_window "^Save in QDX format") || fail "no QDX chooser"
	choose_path "$chooser" "$work/copy.qdx"
}

limit_room_to $((40 << 20))
for try in 1 2 3; do
	export_qdx
	close_box copy.qdx saved: enough memory.
	[ -e copy.qdx ] && fail "try $try: a copy.qdx was written"
	[ "$(temporaries_on_disk)" -eq 0 ] || fail "try $try: temporaries left in the folder: $(ls -A "$work")"
	[ "$(temporaries_open)" -eq 0 ] || fail "try $try: the program holds $(temporaries_open) temporaries open"
	[ "$(md5sum <big.csv)" = "$sum" ] || fail "try $try: the worksheet file was changed"
done

# Memory again: the same export writes the whole file.
prlimit --pid "$pid" --as=unlimited: || fail "the limit could not be lifted"
export_qdx
written() { [ -s copy.qdx ] && [ "$(temporaries_on_disk)" -eq 0 ]; }
wait_for "$gui_deadline" written || fail "the export did not write copy.qdx once the limit was lifted"
lines() { [ "$(wc -l <copy.qdx)" -eq 1000015 ]; }
wait_for "$gui_deadline" lines || fail "copy.qdx has $(wc -l <copy.qdx) lines"
grep -q '^"Surname999999","Place' copy.qdx || fail "copy.qdx lacks the last row: $(tail -n 1 copy.qdx)"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
[ "$(md5sum <big.csv)" = "$sum" ] || fail "the worksheet file was changed"
stop
echo "ok"
