#!/usr/bin/env bash
# The zoom label of the real program read off the screen of a virtual X server in Spanish and in
# Dutch (LANGUAGE in lang.ini): in a window 683 px wide, a picture zoomed to 120 % with the
# Shift+wheel keeps "@ Zoom: 120%" whole; a PDF's first page keeps its page ("Página 1",
# "Pagina 1") and its zoom whole, at 683 px and at 1000 px. The file's name and the default zoom
# are what the label cuts.
# Usage: zoom_label_screens.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
. "$(dirname "$0")/real_menus.sh"

prepare_copy
cd "$work" || exit 1
mkdir -p scans
convert -size 300x200 xc:'#c08040' scans/parish-register-1841-page-0001.png || fail "no picture could be made"
# One page, 300 x 200 points, filled green.
python3 - scans/parish-register-1841-volume.pdf <<'PY' || fail "no PDF could be made"
import sys
content = b"0 0.6 0 rg 0 0 300 200 re f"
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R >>",
           b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream"]
out, offsets = b"%PDF-1.4\n", []
for i, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(sys.argv[1], "wb").write(out)
PY
keep_image_folder "$work/scans" "$closer"

# What the menu bar's row right of the titles reads, in a window `width` wide at 0,0; the words
# read are in `read_words`, in their order.
row_read() { region_holds "$(($1 - 330))x26+330+0"; }
# The zoom label reads "@ Zoom: 120%" (the picture zoomed in twice); a "…" after it may be read
# as part of its last word.
zoomed_whole() { row_read "$1" && [[ $read_words =~ " @ Zoom: 120%" ]]; }
# The zoom label reads "Zoom: N%".
row_holds_zoom() { row_read "$1" && [[ $read_words =~ " Zoom: $2%" ]]; }
# The PDF's page and its zoom, whole: "Página 1 @ Zoom: N%" (tesseract may read "Pagina").
page_whole() { row_read "$1" && [[ $read_words =~ P[aá]gina\ 1\ @\ Zoom:\ [0-9]+% ]]; }
# The picture's rows: the picture first, the PDF below it.
picture_row="47 175" pdf_row="47 197"

for lang in ES-ES NL-NL; do
	mkdir -p prog/include/language
	printf 'LANGUAGE=%s\r\n' "$lang" >prog/include/language/lang.ini
	start_session "$lang"
	resize_to 683
	# The picture, clicked in the list, shows at 100 %; two turns of the wheel with Shift held over
	# it zoom it to 120 %.
	focus_window "$main" || fail "the main window did not get the keyboard"
	xdotool mousemove $picture_row click 1
	wait_for "$gui_deadline" row_holds_zoom 683 100 || fail "$lang at 683 px: the picture is not shown at 100 %: ${read_words:-}"
	xdotool mousemove 400 150 keydown shift click 4 click 4 keyup shift
	wait_for "$gui_deadline" zoomed_whole 683 || fail "$lang at 683 px: the row reads${read_words:-}"
	xdotool mousemove $pdf_row click 1
	wait_for "$gui_deadline" page_whole 683 || fail "$lang at 683 px, the PDF: the row reads${read_words:-}"
	resize_to 1000
	wait_for "$gui_deadline" page_whole 1000 || fail "$lang at 1000 px, the PDF: the row reads${read_words:-}"
	end_session "$closer" "the $lang session"
done
echo "ok"
