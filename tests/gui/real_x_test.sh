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
if [ -z "${DISPLAY:-}" ] || [ "${VM_GUI_INNER:-}" != 1 ]; then
	exec env VM_GUI_INNER=1 "$(dirname "$0")/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$0" "$@"
fi
rm -rf "$work"
mkdir -p "$work/prog" "$work/imgs"
cp "$program" "$work/prog/"
cp -r "$(dirname "$program")/include" "$work/prog/include"
exe="$work/prog/$(basename "$program")"
cd "$work" || exit 1

fail() {
	echo "FAIL: $1"
	import -window root "$work/fail.png" 2>/dev/null
	cat "$work/err.txt" 2>/dev/null | tail -n 20
	[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
	exit 1
}

# Visible windows as "id x y width height name", one a line; the 1x1 helpers and the root left out.
windows() {
	for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
		WIDTH=0
		eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
		[ "$WIDTH" -gt 1 ] && [ "$WIDTH" -lt 1280 ] || continue
		echo "$w $X $Y $WIDTH $HEIGHT $(xdotool getwindowname "$w" 2>/dev/null)"
	done
}
# The open menu: a window without a name (our popups carry none); empty when there is none.
popup() { windows | awk 'NF == 5' | tail -n 1; }
popup_count() { windows | awk 'NF == 5' | wc -l; }

# Starts the program on `file`, pressing Enter in any prompt before the main window (the missing
# vellumark.ini, the question about column titles) until the window titled `file` is shown.
start() {
	local file=$1
	"$exe" "$work/$file" >"$work/out.txt" 2>"$work/err.txt" &
	pid=$!
	for i in $(seq 1 300); do
		main=$(xdotool search --onlyvisible --name "^$file - " 2>/dev/null | head -n 1)
		[ -n "$main" ] && break
		w=$(xdotool search --onlyvisible --name "" 2>/dev/null | sort -n | tail -n 1)
		if [ -n "$w" ]; then
			xdotool windowfocus "$w" 2>/dev/null
			xdotool key --window "$w" Return 2>/dev/null
		fi
		sleep 0.5
	done
	[ -n "$main" ] || fail "the main window with $file did not appear"
	sleep 1
}

stop() {
	kill "$pid" 2>/dev/null
	wait "$pid" 2>/dev/null
	pid=
}

# Menu titles along the bar, by their place on the screen.
titles=(File:22 Edit:63 Image:112 Tools:166 Applications:239 Help:325)
title_x() { for t in "${titles[@]}"; do [ "${t%%:*}" = "$1" ] && echo "${t##*:}"; done; }

# Clicks a menu title and waits for the menu; sets menu_x, menu_y.
open_menu() {
	local x
	x=$(title_x "$1")
	xdotool mousemove "$x" 12 click 1
	local m=
	for i in $(seq 1 30); do
		m=$(popup)
		[ -n "$m" ] && break
		sleep 0.1
	done
	[ -n "$m" ] || fail "no menu opened on a click on \"$1\" ($(windows | tr '\n' ';'))"
	read -r _ menu_x menu_y _ _ <<<"$m"
}

# Clicks item `i` (from 0; all items before it are plain items) of the open menu.
click_item() {
	local y=$((menu_y + 2 + 22 * $1 + 11)) x=$((menu_x + 40))
	xdotool mousemove "$x" $((y - 4)); sleep 0.1
	xdotool mousemove "$x" "$y"; sleep 0.2
	xdotool click 1
	sleep 0.5
}

clipboard() { timeout 20 xclip -selection clipboard -o 2>/dev/null; }

# Cells of the small worksheet on the screen.
ann="89 483"; leeds="209 483"; bob="89 509"
copy_cell() {
	xdotool mousemove $1 click 1; sleep 0.4
	open_menu Edit
	click_item 0 # Copy cell contents
}

printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
convert -size 64x48 xc:red imgs/alpha.png && convert -size 64x48 xc:blue imgs/beta.png || fail "no test images"
start small.csv

# Each title opens its menu, under the title, and no dialog.
for t in "${titles[@]}"; do
	name=${t%%:*}
	open_menu "$name"
	x=$(title_x "$name")
	[ "$menu_y" -ge 15 ] && [ "$menu_y" -le 40 ] && [ "$menu_x" -le "$x" ] && [ "$menu_x" -ge $((x - 60)) ] ||
		fail "the \"$name\" menu opened at $menu_x,$menu_y"
	sleep 0.5
	named=$(windows | awk -v main="$main" 'NF > 5 && $1 != main' | wc -l)
	[ "$named" -eq 0 ] || fail "a click on \"$name\" opened a window: $(windows | tr '\n' ';')"
	[ -n "$(popup)" ] || fail "the \"$name\" menu closed by itself"
	xdotool key Escape
	for i in $(seq 1 20); do [ -z "$(popup)" ] && break; sleep 0.1; done
	[ -z "$(popup)" ] || fail "Escape did not close the \"$name\" menu"
done

# The pointer resting on File > "Recent Documents" (the file just opened is in it) opens the
# submenu at the item's right, with no click; back on "Open Document File" it closes.
open_menu File
read -r _ _ _ menu_w _ <<<"$(popup)"
item_y=$((menu_y + 2 + 22 * 1 + 11))
xdotool mousemove $((menu_x + 60)) $((item_y - 4)); sleep 0.1
xdotool mousemove $((menu_x + 60)) "$item_y"
for i in $(seq 1 30); do [ "$(popup_count)" -eq 2 ] && break; sleep 0.1; done
[ "$(popup_count)" -eq 2 ] || fail "resting on \"Recent Documents\" opened no submenu ($(windows | tr '\n' ';'))"
read -r _ sub_x sub_y _ _ <<<"$(popup)"
[ "$sub_x" -ge $((menu_x + menu_w - 10)) ] && [ "$sub_y" -ge $((item_y - 20)) ] && [ "$sub_y" -le "$item_y" ] ||
	fail "the submenu opened at $sub_x,$sub_y, not beside the item (menu $menu_x,$menu_y width $menu_w)"
xdotool mousemove $((menu_x + 60)) $((menu_y + 2 + 11))
for i in $(seq 1 30); do [ "$(popup_count)" -eq 1 ] && break; sleep 0.1; done
[ "$(popup_count)" -eq 1 ] || fail "the submenu stayed open over \"Open Document File\" ($(windows | tr '\n' ';'))"
xdotool key Escape
for i in $(seq 1 20); do [ -z "$(popup)" ] && break; sleep 0.1; done
[ -z "$(popup)" ] || fail "Escape did not close the File menu"

# Copies one after the other, each read by another program.
copy_cell "$ann"
[ "$(clipboard)" = "Ann" ] || fail "the first copy gave \"$(clipboard)\""
copy_cell "$leeds"
[ "$(clipboard)" = "Leeds" ] || fail "the second copy gave \"$(clipboard)\""
copy_cell "$bob"
[ "$(clipboard)" = "Bob" ] || fail "the third copy gave \"$(clipboard)\""

# Another program's text pastes into a cell at the end of its text (Edit > "Paste to cell"), as a
# copy of the cell shows.
printf 'Paris' | xclip -selection clipboard -i
xdotool mousemove $bob click 1; sleep 0.4
open_menu Edit
click_item 1
copy_cell "$bob"
[ "$(clipboard)" = "BobParis" ] || fail "the pasted cell holds \"$(clipboard)\""

# Image > "Select Image Folder": the folder typed into the chooser fills the image list.
open_menu Image
click_item 0
chooser=$(timeout 10 xdotool search --sync --onlyvisible --name "^Select Image Folder$" | head -n 1)
[ -n "$chooser" ] || fail "no folder chooser"
# Real key presses: GTK takes no sent ones.
xdotool windowfocus "$chooser"; sleep 0.3
xdotool type --delay 20 "$work/imgs"
xdotool key Return; sleep 0.5 # into the folder
xdotool key Return; sleep 1.5 # chooses it

# The first image name dragged onto the cell being edited goes into it.
# Without a window manager nobody gives the main window the focus back after the chooser.
xdotool windowfocus "$main"; sleep 0.3
xdotool mousemove $leeds click --repeat 2 --delay 100 1; sleep 0.5 # opens the editor
xdotool mousemove 47 175 mousedown 1; sleep 0.2
for i in $(seq 1 10); do
	xdotool mousemove $((47 + 16 * i)) $((175 + 31 * i)); sleep 0.05
done
xdotool mousemove 209 483; sleep 0.3
xdotool mousemove 210 483; sleep 0.3
xdotool mouseup 1; sleep 0.5
xdotool key Return; sleep 0.3 # closes the editor
copy_cell "$leeds"
[ "$(clipboard)" = "alpha" ] || fail "after the drop the cell holds \"$(clipboard)\""
stop

# A worksheet of about 20 MB, copied whole.
python3 - <<'EOF' || fail "no large worksheet"
with open("big.csv", "w", newline="") as f:
    f.write(",".join("Col%02d" % c for c in range(20)) + "\r\n")
    for r in range(100000):
        f.write(",".join("r%06dc%02d" % (r, c) for c in range(20)) + "\r\n")
EOF
start big.csv
xdotool mousemove $ann click 1; sleep 0.5
open_menu Edit
click_item 3 # Copy ALL worksheet data
# Building the text takes a while; until then the clipboard holds the last copy.
for i in $(seq 1 120); do
	timeout 60 xclip -selection clipboard -o >all.txt 2>/dev/null
	[ "$(wc -l <all.txt)" -gt 1000 ] && break
	sleep 1
done
lines=$(wc -l <all.txt)
rows=$(grep -c 'r[0-9]\{6\}c00.*r[0-9]\{6\}c19' all.txt)
[ "$lines" -eq 100001 ] && [ "$rows" -eq 100000 ] ||
	fail "the whole copy came with $lines lines, $rows full rows, $(wc -c <all.txt) bytes"
tail -n 1 all.txt | grep -q 'r099999c19' || fail "the whole copy ends with $(tail -c 80 all.txt)"
stop
echo "ok"
