#!/usr/bin/env bash
# "List Zip Images" taken from the image list's real right-click menu.
# - An archive of many pages, whose extraction keeps its progress window up for a while: once that
#   window shows, the program is held (SIGSTOP) and the screen where the menu stood is read: it
#   shows what it showed before the menu opened, not the closed menu.
# - An archive holding, between two pages, a 48 MB entry named like a picture that is none: the
#   list shows the two pages, a box names the entry, and the entry was never written out.
# - The many pages listed again and the progress window's Stop clicked: the list still shows the
#   folder and the status line says the listing stopped.
# Usage: zip_list_menu.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_small_sheet
mkdir -p imgs
python3 - imgs <<'PY' || fail "no archives"
import struct, sys, zipfile, zlib
def png(colour):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\0" + colour * 40
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 40, 30, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * 30)) + chunk(b"IEND", b""))
with zipfile.ZipFile(sys.argv[1] + "/a_disguised.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("p1.png", png(b"\xc8\x28\x28"))
    z.writestr("scans/grand.jpg", b"\0" * (48 << 20))
    z.writestr("p2.png", png(b"\x28\x28\xc8"))
with zipfile.ZipFile(sys.argv[1] + "/b_pages.zip", "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(800):
        z.writestr("page%04d.png" % i, png(bytes([i % 200, 90, 160])))
PY
choose_image_folder "$work/imgs"
focus_window "$main" || fail "the main window did not get the keyboard back"
disguised_row="47 175" pages_row="47 197"
extracted=$work/prog/include/tmp/zipimages

# The pages: the closed menu is off the screen while the pages are extracted.
list_zip_images $pages_row
wait_for "$gui_deadline" progress_window >/dev/null || fail "no progress window while the pages were extracted"
kill -STOP "$pid"
shown=$(progress_window)
import -window root "$work/during_job.png" 2>/dev/null
kill -CONT "$pid"
now_print=$(area_print "$work/during_job.png" "$menu_area")
[ -n "$shown" ] || fail "the extraction ended before the screen could be read (during_job.png)"
[ "$now_print" = "$under_print" ] ||
	fail "the screen where the menu stood ($menu_area) shows something else than before the menu (before_menu.png, during_job.png)"
listed() { [ "$(ls "$extracted/b_pages" 2>/dev/null | wc -l)" -eq 800 ] && ! progress_window >/dev/null; }
wait_for "$gui_deadline" listed || fail "the pages were not all extracted"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"

# The disguised entry: named in a box, never written out.
return_to_folder $disguised_row
wait_for "$gui_deadline" menu_closed || fail "the menu stayed open"
list_zip_images $disguised_row
close_box grand.jpg: picture decoded
[ "$(cd "$extracted/a_disguised" && ls | tr '\n' ' ')" = "p1.png p2.png " ] ||
	fail "the archive's folder holds: $(ls -a "$extracted/a_disguised" | tr '\n' ' ')"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"

# The pages again, stopped: the program is held while the click on Stop (80 x 24, 12 from the
# right, 10 from the bottom) waits for it, so the extraction cannot end before the click is seen.
return_to_folder $disguised_row
wait_for "$gui_deadline" menu_closed || fail "the menu stayed open"
list_zip_images $pages_row
wait_for "$gui_deadline" progress_window >/dev/null || fail "no progress window while the pages were extracted again"
kill -STOP "$pid"
click_stop_held || fail "the extraction ended before its Stop could be clicked"
wait_gone "$shown" || fail "the progress window stayed after a click on its Stop"
wait_for "$gui_deadline" region_holds 200x60+0+165 disguised pages ||
	fail "after the stop the list reads \"$read_words\", not the folder's archives"
wait_words "$work/status.png" 720x24+8+734 Zip stopped: || fail "the status line reads \"$read_words\""
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
