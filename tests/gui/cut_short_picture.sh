#!/usr/bin/env bash
# Pictures chosen in the real image list.
# - A JPEG scan cut short by a copy that failed part way: its top shows, its lost rows are white,
#   and a box says that the file is cut short and only part of the picture could be shown.
# - A 16-bit CMYK TIFF (ImageMagick's): it shows in its colour, with no box.
# - A BMP cut short the same way: its rows are stored from the bottom up, so its bottom shows, its
#   top is white, and the same box says so.
# Each box stands over the caption of its own picture ("Current Image:" and its name, on the menu
# bar's row), never over the name of the picture before.
# Usage: cut_short_picture.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_small_sheet
mkdir -p imgs
# Top half red, bottom half blue; the JPEG keeps 40 % of its bytes.
convert -size 600x200 xc:"#C82828" -size 600x200 xc:"#2828C8" -append -quality 95 "$work/whole.jpg" ||
	fail "no JPEG"
head -c $(($(stat -c %s "$work/whole.jpg") * 4 / 10)) "$work/whole.jpg" >imgs/a_copied.jpg
convert "$work/whole.jpg" "$work/whole.bmp" || fail "no BMP"
head -c $(($(stat -c %s "$work/whole.bmp") * 4 / 10)) "$work/whole.bmp" >imgs/c_copied.bmp
convert -size 600x400 xc:"#28A028" -colorspace CMYK -depth 16 imgs/b_cmyk16.tif || fail "no TIFF"
[ "$(identify -format '%[colorspace] %z' imgs/b_cmyk16.tif)" = "CMYK 16" ] || fail "the TIFF is not 16-bit CMYK"
choose_image_folder "$work/imgs"
focus_window "$main" || fail "the main window did not get the keyboard back"

# The pictures (600 x 400) fit the view at 70 %, in its middle: a point near their top and one in
# their lowest rows, which the cut JPEG lost.
top_of_view="600 90" lower_in_view="600 330"
near() { # colour "#RRGGBB" within 12 of each channel of another
	local a=${1#\#} b=${2#\#} i
	[ ${#a} -eq 6 ] && [ ${#b} -eq 6 ] || return 1
	for i in 0 2 4; do
		local d=$((16#${a:i:2} - 16#${b:i:2}))
		[ ${d#-} -le 12 ] || return 1
	done
}
shows() { near "$(pixel $1 $2)" "$3"; }
# The caption on the menu bar's row names `name` ("Current Image:" and the name, read as one word).
caption_names() { region_holds 640x26+330+0 "Image:$1"; }

xdotool mousemove 47 175 click 1
wait_for "$gui_deadline" box_says a_copied.jpg cut only part picture ||
	fail "no box said the picture is cut short: ${read_words:-}"
wait_for "$gui_deadline" caption_names a_copied.jpg || fail "the box stands over a row that reads${read_words:-}"
wait_for "$gui_deadline" shows $top_of_view "#C82828" || fail "the top of the cut picture shows $(pixel $top_of_view)"
shows $lower_in_view "#FFFFFF" || fail "the rows the file lost show $(pixel $lower_in_view), not white"
close_box a_copied.jpg cut only part picture

focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool mousemove 47 197 click 1
wait_for "$gui_deadline" shows $top_of_view "#28A028" || fail "the 16-bit CMYK TIFF shows $(pixel $top_of_view)"
box=$(question_window) && { window_shot "$box" "$work/box.png"; fail "a box (box.png) opened over the TIFF"; }

xdotool mousemove 47 219 click 1
wait_for "$gui_deadline" box_says c_copied.bmp cut only part picture ||
	fail "no box said the BMP is cut short: ${read_words:-}"
wait_for "$gui_deadline" caption_names c_copied.bmp || fail "the BMP's box stands over a row that reads${read_words:-}"
wait_for "$gui_deadline" shows $lower_in_view "#2828C8" || fail "the bottom of the cut BMP shows $(pixel $lower_in_view)"
shows $top_of_view "#FFFFFF" || fail "the rows the BMP lost show $(pixel $top_of_view), not white"
close_box c_copied.bmp cut only part picture
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
