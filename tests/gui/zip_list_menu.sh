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

# A fingerprint of part `geometry` of a screenshot.
area_print() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum; }
# Clicks the list's row at `x y`, then right-clicks it and takes the menu's item whose middle lies
# `at` pixels below the menu's top; `menu_area` is where the menu stood below the row it opened on
# (whose highlight follows the keyboard's place), `under_print` what the screen showed there before
# it opened.
take_item() {
	local x=$1 y=$2 at=$3 last= now
	xdotool mousemove "$x" "$y" click 1
	# The click shows the row's picture; the screen is settled once two looks agree.
	settled() { now=$(screen_print 1280x1024+0+0); [ "$now" = "$last" ] && return 0; last=$now; return 1; }
	wait_for "$gui_deadline" settled || fail "the screen did not settle after the click at $x,$y"
	import -window root "$work/before_menu.png" 2>/dev/null || fail "no screenshot"
	xdotool click 3
	wait_for "$gui_deadline" menu_open || fail "no menu opened on a right-click at $x,$y"
	read -r _ menu_x menu_y menu_w menu_h <<<"$m"
	menu_area="${menu_w}x$((menu_h - 14))+${menu_x}+$((menu_y + 14))"
	under_print=$(area_print "$work/before_menu.png" "$menu_area")
	local row="100x16+$((menu_x + 4))+$((menu_y + at - 8))" before
	before=$(screen_print "$row")
	xdotool mousemove $((menu_x + 40)) $((menu_y + at - 4)) mousemove $((menu_x + 40)) $((menu_y + at))
	wait_screen_change "$row" "$before" >/dev/null || fail "the item $at px below the menu's top was not highlighted"
	xdotool click 1
}
# "List Zip Images" comes after a separator; "Return to Image Folder" is the first item.
list_zip_images() { take_item "$1" "$2" 20; }
return_to_folder() { take_item "$1" "$2" 13; }
progress_window() { local list; list=$(windows) && awk '$4 == 360 && $5 == 96 { print $1 }' <<<"$list" | grep .; }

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
if shown=$(progress_window); then
	eval "$(xdotool getwindowgeometry --shell "$shown")"
	xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 22)) click 1
fi
kill -CONT "$pid"
[ -n "$shown" ] || fail "the extraction ended before its Stop could be clicked"
wait_gone "$shown" || fail "the progress window stayed after a click on its Stop"
wait_for "$gui_deadline" region_holds 200x60+0+165 disguised pages ||
	fail "after the stop the list reads \"$read_words\", not the folder's archives"
wait_words "$work/status.png" 720x24+8+734 Zip stopped: || fail "the status line reads \"$read_words\""
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
