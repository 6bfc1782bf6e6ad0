#!/usr/bin/env bash
# "List Zip Images" of an archive of 1 MB whose entry scans/huge.jpg begins as a JPEG and holds
# 950 MB of zeros, in the real program in a virtual X server, from the image list's right-click
# menu.
# - With its address space limited to what it holds and 200 MB more (prlimit), the program lists
#   the archive: the entry is written whole, byte for byte, and the peak of its resident memory
#   grows by less than 64 MB while it is written.
# - Listed again and held as soon as the entry's file is begun: let go on in short steps, the
#   progress bar moves while that one entry is written; its Stop, clicked then, ends the listing
#   within the entry: the list shows the folder again, and nothing of the extraction is left in
#   include/tmp/zipimages, no part of the entry and no temporary.
# A sanitizer build cannot run under an address-space limit: the program given is the build's own
# when it has no sanitizer, else the Release build's (make test builds both).
# Usage: zip_large_entry.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
limit_tools_present
start_on_small_sheet
mkdir -p imgs
zipimages=$work/prog/include/tmp/zipimages
trap 'rm -rf "$zipimages" "$work/imgs"' EXIT
convert -size 40x30 xc:'#C82828' "$work/page.png" || fail "no picture"
# Written as it is packed: Python never holds the entry.
python3 - imgs/film.zip "$work/page.png" <<'PY' || fail "no archive"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[2], "page.png")
    with z.open("scans/huge.jpg", "w", force_zip64=True) as f:
        f.write(b"\xff\xd8\xff\xe0\x00\x10JFIF\x00")
        block = b"\0" * (1 << 20)
        for _ in range(950):
            f.write(block)
PY
[ "$(stat -c %s imgs/film.zip)" -lt $((2 << 20)) ] || fail "the archive is $(stat -c %s imgs/film.zip) bytes"
# A second row, read when the archive's row is highlighted: the folder's list.
convert -size 40x30 xc:'#2828C8' imgs/zz_cover.png || fail "no picture"
huge_size=$((11 + 950 * (1 << 20)))
choose_image_folder "$work/imgs"
focus_window "$main" || fail "the main window did not get the keyboard back"
film_row="47 175"
extracted=$zipimages/film
status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status"; }

# Listed whole under the limit, the peak of the resident memory measured from here on (clear_refs
# 5 sets it to what the program holds now).
limit_room_to $((200 << 20))
echo 5 >"/proc/$pid/clear_refs" || fail "the peak memory could not be reset"
held=$(status_kb VmRSS)
list_zip_images $film_row
listed() { [ "$(stat -c %s "$extracted/huge.jpg" 2>/dev/null)" = "$huge_size" ] && ! progress_window >/dev/null; }
wait_for "$gui_deadline" listed || fail "the entry was not written whole: $(ls -la "$extracted" 2>&1 | tr '\n' ' ')"
peak=$(status_kb VmHWM)
grown=$(((peak - held) / 1024))
echo "the peak resident memory grew by $grown MB while the 950 MB entry was written"
[ "$grown" -lt 64 ] || fail "the peak resident memory grew by $grown MB while the 950 MB entry was written"
wait_for "$gui_deadline" region_holds 200x60+0+165 huge.jpg page.png || fail "the list reads \"$read_words\""
[ "$(head -c 4 "$extracted/huge.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ffe0 ] || fail "the entry's head was not written"
cmp -s -n $((64 << 20)) "$extracted/huge.jpg" <(printf '\377\330\377\340\000\020JFIF\000'; head -c $((64 << 20)) /dev/zero) ||
	fail "the entry's first 64 MB differ from the archive's"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"

# Listed again: held as soon as the entry's temporary file is begun.
return_to_folder $film_row
wait_for "$gui_deadline" menu_closed || fail "the menu stayed open"
list_zip_images $film_row
begun() { temp=$(ls -A "$extracted" 2>/dev/null | grep "^\.huge\.jpg\.") && [ -n "$temp" ]; }
wait_for "$gui_deadline" begun || fail "the entry's file was never begun: $(ls -la "$extracted" 2>&1 | tr '\n' ' ')"
kill -STOP "$pid"
begun || { kill -CONT "$pid"; fail "the entry was written before it could be held"; }
bar=$(progress_window) || { kill -CONT "$pid"; fail "no progress window while the entry was written"; }
eval "$(xdotool getwindowgeometry --shell "$bar")"
bar_area="${WIDTH}x${HEIGHT}+${X}+${Y}"
first=$(stat -c %s "$extracted/$temp")
bar_before=$(screen_print "$bar_area")
# Let go on 50 ms at a time until 200 MB more of the entry are written.
while now=$(stat -c %s "$extracted/$temp" 2>/dev/null) && [ "$now" -lt $((first + (200 << 20))) ]; do
	kill -CONT "$pid"
	sleep 0.05
	kill -STOP "$pid"
done
[ -n "${now:-}" ] && [ "$now" -lt "$huge_size" ] || { kill -CONT "$pid"; fail "the entry was written whole before its Stop"; }
# The bar is repainted as the job goes, without the event loop: what it shows is on the screen.
[ "$(screen_print "$bar_area")" != "$bar_before" ] ||
	{ kill -CONT "$pid"; fail "the bar did not move while $((now - first)) bytes of the entry were written"; }
click_stop_held || fail "the progress window went before its Stop could be clicked"
wait_gone "$shown" || fail "the progress window stayed after a click on its Stop"
wait_for "$gui_deadline" region_holds 200x60+0+165 zz_cover.png || fail "after the stop the list reads \"$read_words\""
wait_words "$work/status.png" 720x24+8+734 Zip stopped: || fail "the status line reads \"$read_words\""
left=$(ls -A "$zipimages" 2>&1)
[ -z "$left" ] || fail "after the stop include/tmp/zipimages holds: $left $(ls -laR "$zipimages" | tr '\n' ' ')"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
