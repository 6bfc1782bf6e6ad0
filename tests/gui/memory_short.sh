#!/usr/bin/env bash
# The real program running short of memory once its work is loaded: a worksheet of a million rows
# and an 8,000 x 8,000 red picture are shown and a cell is edited, then the program's address
# space is limited (prlimit, as ulimit -v does at the start) to what it holds plus 40 MB.
# - Best Fit, then Grayscale: the filter works on the shown pixels, so it needs no copy of the
#   whole picture (256 MB): the view turns grey with no box.
# - Edit > "Copy ALL worksheet data" needs more than the room left: the command ends with a box.
# The program goes on, and Ctrl+S saves the edit made before.
# A sanitizer build cannot run under an address-space limit: the program given is the build's own
# when it has no sanitizer, else the Release build's (make test builds both).
# Usage: memory_short.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
limit_tools_present
prepare_copy
cd "$work" || exit 1
write_million_rows big.csv
mkdir -p imgs
# Red rows, compressed as they are made: the file is written without the picture.
python3 - imgs/red.png <<'PY' || fail "no picture"
import struct, sys, zlib
side = 8000
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
z = zlib.compressobj(9)
row = b"\0" + b"\xc8\x28\x28" * side
body = b"".join(z.compress(row) for _ in range(side)) + z.flush()
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", body) + chunk(b"IEND", b""))
PY
trap 'rm -f "$work/big.csv" "$work/imgs/red.png"' EXIT

start_on big.csv
# An edit, committed with Return.
xdotool mousemove $ann click 1
xdotool type --delay 60 Q
xdotool key Return

# Image > "Select Image Folder", then a click on the picture in the list; the red picture fills
# the white view.
view_area=300x200+300+100
before=$(screen_print "$view_area")
choose_image_folder "$work/imgs"
focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool mousemove 47 175 click 1
wait_screen_change "$view_area" "$before" >/dev/null || fail "the picture was not shown"
ended && fail "the program ended while loading: $(tail -n 5 "$work/err.txt")"

# Limits the program to what it holds now and 40 MB.
limit_room() { limit_room_to $((40 << 20)); }
limit_room

# The image tool bar's "Zoom Best Fit", then "Grayscale Image": the red view turns grey.
xdotool mousemove 326 42 click 1
red=$(screen_print "$view_area")
xdotool mousemove 392 42 click 1
wait_screen_change "$view_area" "$red" >/dev/null || fail "the view did not turn grey"
box=$(question_window) && fail "a box opened over the grey view"
ended && fail "the program ended while filtering: $(tail -n 5 "$work/err.txt")"
focus_window "$main" || fail "the main window did not get the keyboard back"

# The box opens while the menu closes: the click alone, then the box.
open_menu Edit
point_item 3 # Copy ALL worksheet data
xdotool click 1
close_box enough memory finish
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"

focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool key ctrl+s
saved() { head -n 2 big.csv | grep -q '"AnnQ","Leeds"'; }
wait_for "$gui_deadline" saved || fail "Ctrl+S did not save the edit: $(head -n 3 big.csv)"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
[ "$(wc -l <big.csv)" -eq 1000003 ] || fail "the saved sheet has $(wc -l <big.csv) lines"
stop
echo "ok"
