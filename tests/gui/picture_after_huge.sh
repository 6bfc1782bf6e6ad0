#!/usr/bin/env bash
# The real program showing a scan after a much larger picture, chosen in the image list: a
# 12,000 x 12,000 picture (576 MB decoded), then a 24 MP scan (96 MB).
# - With the program's address space limited (prlimit, as ulimit -v does at the start) to what it
#   holds with the large picture and half the scan's pixels more: the scan shows, with no box, as
#   the large picture's memory goes back before the scan's is asked for.
# - With the limit lifted, the same again: the scan shows, and the process gives the large
#   picture's memory back.
# A sanitizer build cannot run under an address-space limit: the program given is the build's own
# when it has no sanitizer, else the Release build's (make test builds both).
# Usage: picture_after_huge.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
limit_tools_present
prepare_copy
cd "$work" || exit 1
printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
mkdir -p imgs
# Rows of one colour, compressed as they are made: the files are written without the pictures.
write_png() {
	python3 - "$@" <<'PY' || fail "no picture $1"
import struct, sys, zlib
path, width, height, colour = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), bytes.fromhex(sys.argv[4])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
z = zlib.compressobj(9)
row = b"\0" + colour * width
body = b"".join(z.compress(row) for _ in range(height)) + z.flush()
with open(path, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", body) + chunk(b"IEND", b""))
PY
}
write_png imgs/a_large.png 12000 12000 283c8c
write_png imgs/b_scan.png 6000 4000 c82828
large_mb=$((12000 * 12000 * 4 >> 20)) scan_mb=$((6000 * 4000 * 4 >> 20))

start_on small.csv
choose_image_folder "$work/imgs"
focus_window "$main" || fail "the main window did not get the keyboard back"

# The list's rows, and a point in the view where the picture's top left shows at every zoom.
large_row="47 175" scan_row="47 197" in_view="320 110"
shows() { [ "$(pixel $in_view)" = "$1" ]; }
kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status"; }
# Clicks a row of the list and waits for its picture's colour in the view, with no box over it.
show_picture() {
	xdotool mousemove $1 click 1
	wait_for "$gui_deadline" shows "$2" || fail "the view shows $(pixel $in_view), not $2 of $3"
	box=$(question_window) && { window_shot "$box" "$work/box.png"; fail "a box (box.png) opened over $3"; }
	ended && fail "the program ended showing $3: $(tail -n 5 "$work/err.txt")"
}
# Whether the process holds less than the large picture, in `key` of its status, than it did at
# `before` (kB): its memory has gone back.
given_back() { [ $(($2 - $(kb "$1"))) -ge $(((large_mb - scan_mb) / 2 * 1024)) ]; }

show_picture "$large_row" "#283C8C" a_large.png
limit_room_to $((scan_mb / 2 << 20))
show_picture "$scan_row" "#C82828" "b_scan.png under the limit"

prlimit --pid "$pid" --as=unlimited: || fail "the limit could not be lifted"
show_picture "$large_row" "#283C8C" "a_large.png again"
size_large=$(kb VmSize) resident_large=$(kb VmRSS)
show_picture "$scan_row" "#C82828" "b_scan.png again"
wait_for "$gui_deadline" given_back VmSize "$size_large" ||
	fail "the program holds $(kb VmSize) kB after the scan, $size_large kB with the large picture"
given_back VmRSS "$resident_large" ||
	fail "the program takes up $(kb VmRSS) kB after the scan, $resident_large kB with the large picture"
stop
rm -f imgs/*.png
echo "ok"
