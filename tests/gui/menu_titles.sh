#!/usr/bin/env bash
# The menu titles of the real program in a virtual X server, clicked as a user does: in each
# built-in language at the first start's size, and in English in a window 683 px wide (half a
# laptop screen) with a picture shown, each title opens its own menu, under it. The image caption
# and the zoom label share the bar's row and must neither take those clicks nor cover a title.
# With a menu open, the pointer moved onto another title opens that one.
# The titles are found on the screen as runs of ink along the bar, apart by more than a letter.
# Usage: menu_titles.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"

# Runs of ink along the text line of the bar of a window `width` wide at the screen's top left, as
# "left right" one a line; ink closer than 8 px to the last belongs to the same run.
bar_runs() {
	import -window root "$work/bar.png" 2>/dev/null || return
	convert "$work/bar.png" -crop "${1}x12+0+6" +repage -colorspace Gray -negate -threshold 40% \
		-scale "${1}x1!" -compress none pgm:- 2>/dev/null | awk '
		{ for(i = 1; i <= NF; i++) if(++n > 4) { x = n - 5; if($i > 0) {
			if(left == "" || x - right > 8) { if(left != "") print left, right; left = x }
			right = x } } }
		END { if(left != "") print left, right }'
}
# Sets `runs` to the bar's runs once there are at least `n` and two looks in a row agree (the bar
# is drawn and has settled).
bar_settled() {
	local now
	now=$(bar_runs "$1")
	[ "$(printf '%s\n' "$now" | grep -c .)" -ge "$2" ] && [ "$now" = "${runs:-}" ] && return 0
	runs=$now
	return 1
}
wait_titles() {
	runs=
	wait_for "$gui_deadline" bar_settled "$1" "$2" || fail "the menu bar shows no $2 titles: $(echo $runs)"
	mapfile -t title_runs < <(printf '%s\n' "$runs" | head -n 6)
}

# Whether the open menu stands under title run `k` (its text starts 8 px into the title).
menu_under() {
	local left
	menu_open || return 1
	read -r left _ <<<"${title_runs[$1]}"
	read -r _ menu_x menu_y _ _ <<<"$m"
	[ "$menu_x" -ge $((left - 12)) ] && [ "$menu_x" -le $((left - 6)) ] && [ "$menu_y" -ge 15 ] && [ "$menu_y" -le 40 ]
}
run_x() { local l r; read -r l r <<<"${title_runs[$1]}"; echo $(((l + r) / 2)); }

# Each of the six titles clicked opens its menu under it; Escape closes it.
click_each_title() {
	local k
	for k in 0 1 2 3 4 5; do
		xdotool mousemove "$(run_x $k)" 12 click 1
		wait_for "$gui_deadline" menu_under $k ||
			fail "$1: a click on title $((k + 1)) (${title_runs[$k]}) opened no menu under it ($(windows | tr '\n' ';'))"
		xdotool key Escape
		wait_for "$gui_deadline" menu_closed || fail "$1: Escape did not close menu $((k + 1))"
	done
}

# The program in `language` (none: English) on a small sheet, at the first start's size.
start_in() {
	prepare_copy
	cd "$work" || exit 1
	if [ -n "$1" ]; then
		mkdir -p prog/include/language
		printf 'LANGUAGE=%s\r\n' "$1" >prog/include/language/lang.ini
	fi
	printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
	start_on small.csv
}

for language in FR-FR NL-NL ES-ES ""; do
	start_in "$language"
	wait_titles 1000 6
	click_each_title "${language:-EN} at 1000 px"
	[ -z "$language" ] || stop
done

# English, a picture shown (Image > "Select Image Folder", its first name clicked): the caption
# names it beside the zoom label.
mkdir -p imgs
convert -size 64x48 xc:red imgs/alpha.png || fail "no test image"
before=$(screen_print 1000x24+0+0)
xdotool mousemove "$(run_x 2)" 12 click 1
wait_for "$gui_deadline" menu_under 2 || fail "the Image menu did not open"
click_item 0
chooser=$(wait_window "^Select Image Folder$") || fail "no folder chooser"
choose_path "$chooser" "$work/imgs"
xdotool mousemove 47 175 click 1
wait_screen_change 1000x24+0+0 "$before" >/dev/null || fail "the bar's row shows no caption for the picture"

# Half a laptop screen: the captions make way for the titles.
xdotool windowsize "$main" 683 760
narrow() { windows | awk -v main="$main" '$1 == main && $4 == 683' | grep -q .; }
wait_for "$gui_deadline" narrow || fail "the window did not become 683 px wide ($(windows | tr '\n' ';'))"
# Six titles and the captions beside them.
wait_titles 683 7
click_each_title "EN at 683 px"

# A menu open, the pointer moved along the bar: each title it reaches opens its menu.
xdotool mousemove "$(run_x 0)" 12 click 1
wait_for "$gui_deadline" menu_under 0 || fail "the first menu did not open"
for k in 1 2 3 4 5 0; do
	xdotool mousemove "$(run_x $k)" 12
	wait_for "$gui_deadline" menu_under $k ||
		fail "the pointer on title $((k + 1)) did not open its menu ($(windows | tr '\n' ';'))"
	[ "$(popup_count)" -eq 1 ] || fail "two menus open at once ($(windows | tr '\n' ';'))"
done
xdotool key Escape
wait_for "$gui_deadline" menu_closed || fail "Escape did not close the menu"
stop
echo "ok"
