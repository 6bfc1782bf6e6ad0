#!/usr/bin/env bash
# Drives one real program in a virtual X server from outside, as a user does, and checks what the
# screen and the clipboard show:
# - a click on each menu title opens a menu under it (a popup, no dialog), which Escape closes;
# - resting the pointer on a submenu item ("Recent Documents") opens the submenu beside it without
#   a click, and going back to another item closes it;
# - two cells copied one after the other (Edit > "Copy cell contents") are each read by another
#   X client (xclip), and text another client put on the clipboard pastes into a cell;
# - a name dragged from the image list onto the edited cell goes into the cell;
# - "Copy ALL worksheet data" of a 100,000 x 20 worksheet (about 20 MB) is read whole by xclip.
# Usage: real_x_test.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"

start_on_small_sheet
mkdir -p "$work/imgs"
convert -size 64x48 xc:red imgs/alpha.png && convert -size 64x48 xc:blue imgs/beta.png || fail "no test images"

# Each title opens its menu, under the title, and no dialog.
for t in "${titles[@]}"; do
	name=${t%%:*}
	open_menu "$name"
	x=$(title_x "$name")
	[ "$menu_y" -ge 15 ] && [ "$menu_y" -le 40 ] && [ "$menu_x" -le "$x" ] && [ "$menu_x" -ge $((x - 60)) ] ||
		fail "the \"$name\" menu opened at $menu_x,$menu_y"
	# The menu drawn: the program has done all the click asked of it, so a window it opened is there.
	wait_drawn "$work/menu.png" 3 "$(popup | awk '{print $1}')" || fail "the \"$name\" menu was not drawn"
	named=$(windows | awk -v main="$main" 'NF > 5 && $1 != main' | wc -l)
	[ "$named" -eq 0 ] || fail "a click on \"$name\" opened a window: $(windows | tr '\n' ';')"
	[ -n "$(popup)" ] || fail "the \"$name\" menu closed by itself"
	xdotool key Escape
	wait_for "$gui_deadline" menu_closed || fail "Escape did not close the \"$name\" menu"
done

# The pointer resting on File > "Recent Documents" (the file just opened is in it) opens the
# submenu at the item's right, with no click (the program's own delay); back on "Open Document
# File" it closes.
open_menu File
read -r _ _ _ menu_w _ <<<"$(popup)"
item_y=$((menu_y + 2 + 22 * 1 + 11))
xdotool mousemove $((menu_x + 60)) $((item_y - 4)) mousemove $((menu_x + 60)) "$item_y"
wait_for "$gui_deadline" popups_are 2 || fail "resting on \"Recent Documents\" opened no submenu ($(windows | tr '\n' ';'))"
read -r _ sub_x sub_y _ _ <<<"$(popup)"
[ "$sub_x" -ge $((menu_x + menu_w - 10)) ] && [ "$sub_y" -ge $((item_y - 20)) ] && [ "$sub_y" -le "$item_y" ] ||
	fail "the submenu opened at $sub_x,$sub_y, not beside the item (menu $menu_x,$menu_y width $menu_w)"
xdotool mousemove $((menu_x + 60)) $((menu_y + 2 + 11))
wait_for "$gui_deadline" popups_are 1 || fail "the submenu stayed open over \"Open Document File\" ($(windows | tr '\n' ';'))"
xdotool key Escape
wait_for "$gui_deadline" menu_closed || fail "Escape did not close the File menu"

# Copies one after the other, each read by another program.
copy_cell "$ann" Ann
copy_cell "$leeds" Leeds
copy_cell "$bob" Bob

# Another program's text pastes into a cell at the end of its text (Edit > "Paste to cell"), as a
# copy of the cell shows.
printf 'Paris' | xclip -selection clipboard -i
wait_clipboard Paris || fail "xclip did not take the clipboard"
xdotool mousemove $bob click 1
open_menu Edit
click_item 1
copy_cell "$bob" BobParis

# Image > "Select Image Folder": the folder typed into the chooser fills the image list.
choose_image_folder "$work/imgs"

# The first image name dragged onto the cell being edited goes into it.
# Without a window manager nobody gives the main window the focus back after the chooser.
focus_window "$main" || fail "the main window did not get the keyboard back"
cell_area=110x22+155+472
cell_before=$(screen_print "$cell_area")
xdotool mousemove $leeds click 1
cell_before=$(wait_screen_change "$cell_area" "$cell_before") || fail "a click did not put the cursor on the cell"
xdotool click --repeat 2 --delay 100 1
wait_screen_change "$cell_area" "$cell_before" >/dev/null || fail "a double click opened no editor"
cell_before=$(screen_print "$cell_area")
# The pointer moves in steps at a hand's pace; the drop marker over the cell is the drag's answer.
xdotool mousemove 47 175 mousedown 1
for i in $(seq 1 10); do
	xdotool mousemove $((47 + 16 * i)) $((175 + 31 * i)); sleep 0.05
done
xdotool mousemove 209 483 mousemove 210 483
cell_before=$(wait_screen_change "$cell_area" "$cell_before") || fail "no drop marker over the cell"
xdotool mouseup 1
wait_screen_change "$cell_area" "$cell_before" >/dev/null || fail "the drop changed nothing in the cell"
xdotool key Return # closes the editor, before the copy's click
copy_cell "$leeds" alpha
stop

# A worksheet of about 20 MB, copied whole.
python3 - <<'EOF' || fail "no large worksheet"
with open("big.csv", "w", newline="") as f:
    f.write(",".join("Col%02d" % c for c in range(20)) + "\r\n")
    for r in range(100000):
        f.write(",".join("r%06dc%02d" % (r, c) for c in range(20)) + "\r\n")
EOF
start_on big.csv 600 # reading 100,000 rows takes minutes in the sanitizer build on a busy machine
xdotool mousemove $ann click 1
open_menu Edit
click_item 3 # Copy ALL worksheet data
# Building the text takes a while; until then the clipboard holds the last copy.
whole_copy() { timeout 300 xclip -selection clipboard -o >all.txt 2>/dev/null; [ "$(wc -l <all.txt)" -gt 1000 ]; }
wait_for 600 whole_copy || fail "the whole copy did not come"
lines=$(wc -l <all.txt)
rows=$(grep -c 'r[0-9]\{6\}c00.*r[0-9]\{6\}c19' all.txt)
[ "$lines" -eq 100001 ] && [ "$rows" -eq 100000 ] ||
	fail "the whole copy came with $lines lines, $rows full rows, $(wc -c <all.txt) bytes"
tail -n 1 all.txt | grep -q 'r099999c19' || fail "the whole copy ends with $(tail -c 80 all.txt)"
stop
echo "ok"
