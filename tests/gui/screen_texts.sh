#!/usr/bin/env bash
# What the menu bar's row of the real program shows of a long picture name, read off the screen of
# a virtual X server, in English and in Spanish: in a 1600 px window the caption and the zoom
# label show the name whole; in the default 1000 px window it is cut in its middle, its folio
# ("f023r") kept, and the pointer resting on it brings up a tip with the whole name; at 683 px the
# Spanish zoom text ("Predeterminado") is cut and its tip says it whole.
# Usage: screen_texts.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
export VM_GUI_SCREEN="-screen 0 1700x1000x24"
. "$(dirname "$0")/real_menus.sh"

name=StMarys-Baptisms-1813-1837-Volume-02-Register-Copy-f023r.png
prepare_copy
cd "$work" || exit 1
mkdir -p scans
convert -size 60x40 xc:'#c08040' "scans/$name" || fail "no picture could be made"

main_up() { main=$(window_named "$title") && [ -n "$main" ] && drawn "$work/main.png" 16 "$main"; }
start_session() {
	start
	answer_until main_up || fail "the main window did not appear ($1)"
}

# A first session in English chooses the folder and the picture; Quit keeps both for the next start.
start_session English
choose_image_folder "$work/scans"
focus_window "$main" || fail "the main window did not get the keyboard back"
xdotool mousemove 47 175 click 1
"$closer" "$main"
answer_until ended || fail "the first session did not end"
wait "$pid"

# Whether the menu bar's row right of the titles, in a window `width` wide at 0,0, holds each piece.
row_holds() {
	local width=$1
	shift
	region_holds "$((width - 330))x26+330+0" "$@"
}
row_lacks() { ! row_holds "$@"; }
# Resizes the main window and waits until its row is drawn anew.
resize_to() {
	local before
	before=$(screen_print "600x26+330+0")
	xdotool windowsize "$main" "$1" 760
	wait_for "$gui_deadline" sized "$1" || fail "the window did not take the width $1"
	wait_screen_change "600x26+330+0" "$before" >/dev/null
	wait_drawn "$work/main.png" 16 "$main" || fail "the window was not drawn at $1"
}
sized() { eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null)" && [ "${WIDTH:-0}" -eq "$1" ]; }
# The tip that the pointer resting at `x y` brings up: its words in `tip_words`; false when none
# comes. The pointer first leaves the row, so that a tip shown before goes.
tip_at() {
	xdotool mousemove 600 400
	wait_for "$gui_deadline" no_tip || return 1
	xdotool mousemove "$1" "$2"
	wait_for "$gui_deadline" tip_shown || return 1
	tip_words=" $(screen_words "$work/tip.png" "$tip_geometry" | awk '{ print $3 }' | tr '\n' ' ') "
}
tip_window() { local list; list=$(windows) && awk -v main="$main" '$1 != main && NF == 5 && $5 < 60' <<<"$list" | tail -n 1; }
no_tip() { local t; t=$(tip_window) && [ -z "$t" ]; }
tip_shown() {
	local t x y w h
	t=$(tip_window) && [ -n "$t" ] || return 1
	read -r _ x y w h <<<"$t"
	tip_geometry="${w}x${h}+${x}+${y}"
	import -window root "$work/tip.png" 2>/dev/null
}
tip_holds() {
	local piece
	for piece in "$@"; do
		case "$tip_words" in *"$piece"*) ;; *) return 1 ;; esac
	done
}

for lang in EN-GB ES-ES; do
	mkdir -p prog/include/language
	printf 'LANGUAGE=%s\r\n' "$lang" >prog/include/language/lang.ini
	start_session "$lang"
	case $lang in
	EN-GB) caption=Image: default=Default ;;
	ES-ES) caption=actual: default=Predeterminado ;;
	esac
	# 1600 px: the whole name, its middle ("Register") included, in both texts.
	resize_to 1600
	wait_for "$gui_deadline" row_holds 1600 "$caption" "Register-Copy-f023r" "Zoom" "$default" ||
		fail "$lang at 1600 px: the row reads${read_words:-}"
	# 1000 px: cut in the middle, the folio kept; the tip says it whole.
	resize_to 1000
	wait_for "$gui_deadline" row_holds 1000 "f023r" "Zoom" || fail "$lang at 1000 px: the row reads${read_words:-}"
	row_lacks 1000 "Register" || fail "$lang at 1000 px: the name was not cut: ${read_words:-}"
	# The caption stands before the zoom label: its tip from its left part, the zoom's near the right.
	tip_at 520 12 || fail "$lang at 1000 px: no tip on the caption"
	tip_holds "Register-Copy-f023r" || fail "$lang at 1000 px: the caption's tip reads$tip_words"
	tip_at 900 12 || fail "$lang at 1000 px: no tip on the zoom label"
	tip_holds "Register-Copy-f023r" "$default" || fail "$lang at 1000 px: the zoom label's tip reads$tip_words"
	if [ "$lang" = ES-ES ]; then
		resize_to 683
		tip_at 630 12 || fail "at 683 px: no tip on the Spanish zoom label"
		tip_holds "Predeterminado" || fail "at 683 px: the zoom label's tip reads$tip_words"
	fi
	"$closer" "$main"
	answer_until ended || fail "the $lang session did not end"
	wait "$pid"
done
echo "ok"
