#!/usr/bin/env bash
# The real program under a memory limit (ulimit -v) in a virtual X server: a cell is edited, then a
# 20,000 x 20,000 PNG (about a megabyte on disk, 1.6 GB decoded) is clicked in the image list. The
# decode that cannot get its memory ends with a box saying so (read on the screen); the program
# goes on, and Ctrl+S saves the edit made before.
# A sanitizer build cannot run under an address-space limit: the program given is the build's own
# when it has no sanitizer, else the Release build's (make test builds both).
# Usage: memory_limit.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
[ -x "$program" ] || { echo "no program at $program (make release builds it)"; exit 1; }
prepare_copy
cd "$work" || exit 1
printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
mkdir -p imgs
# Grey rows of zeros, compressed as they are made: the file is written without the picture.
python3 - imgs/huge.png <<'PY' || fail "no picture"
import struct, sys, zlib
side = 20000
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
z = zlib.compressobj(9)
row = b"\0" * (side + 1)
body = b"".join(z.compress(row) for _ in range(side)) + z.flush()
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", body) + chunk(b"IEND", b""))
PY

# First without a limit, to learn what the program takes when it has started.
start_on small.csv
vm=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
stop
[ -n "$vm" ] || fail "the program's size could not be read"
# Room for its work, but far from the 1.6 GB of the picture.
limit=$((vm + 600 * 1024))
( ulimit -v "$limit" && exec "$exe" "$work/small.csv" ) >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
file_shown() { main=$(window_named "^small.csv - "); }
answer_until file_shown || fail "the program did not start under the limit of $limit kB"
wait_drawn "$work/main.png" 16 "$main" || fail "the main window was not drawn"

# An edit, committed with Return.
xdotool mousemove $ann click 1
xdotool type --delay 60 Q
xdotool key Return

# Image > "Select Image Folder", then a click on the picture in the list.
choose_image_folder "$work/imgs"
focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool mousemove 47 175 click 1

box_reads() {
	local x y w h
	box=$(question_window) || return 1
	read -r _ x y w h _ <<<"$(windows | awk -v id="$box" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" huge.png large memory
}
wait_for "$gui_deadline" box_reads || fail "no box said the picture is too large for the memory left: ${read_words:-}"
takes_keys "$box" || fail "the box did not get the keyboard"
xdotool key Return 2>/dev/null
wait_gone "$box" || fail "the box stayed open"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"

focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool key ctrl+s
saved() { grep -q AnnQ small.csv; }
wait_for "$gui_deadline" saved || fail "Ctrl+S did not save the edit: $(cat small.csv)"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
