#!/usr/bin/env bash
# What the menu bar's row of the real program shows of a long picture name, read off the screen of
# a virtual X server, in English and in Spanish: in a 1600 px window the caption and the zoom
# label show the name whole; in the default 1000 px window the zoom label gives its copy of the name
# up, the caption cuts it in its middle, its folio ("f023r") kept, and the pointer resting on
# either brings up a tip with the whole name; at 683 px the Spanish zoom text ("Predeterminado")
# is cut and its tip says it whole.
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

keep_image_folder "$work/scans" "$closer"

# Whether the menu bar's row right of the titles, in a window `width` wide at 0,0, holds each piece.
row_holds() {
	local width=$1
	shift
	region_holds "$((width - 330))x26+330+0" "$@"
}
# Whether `n` of the words last read hold `piece`.
read_times() { [ "$(tr ' ' '\n' <<<"$read_words" | grep -cF -- "$2")" -eq "$1" ]; }
# 1600 px: the whole name, its middle ("Register") included, in both texts.
whole_twice() { row_holds 1600 "$caption" "Zoom" "$default" && read_times 2 "Register-Copy-f023r"; }
# 1000 px: the zoom label gives its copy of the name up ("…", read as "..."), the caption keeps
# the folio. Each is read on its own, the row split 30 px before the zoom label's "@": tesseract
# takes a "…" close after a word for a part of it.
folio_once() {
	local at caption_words
	row_holds 1000 "@" || return 1
	at=$(screen_words "$work/region.png" "670x26+330+0" | awk '$3 == "@" { print $1; exit }')
	region_holds "$((at - 360))x26+330+0" "$caption" "..." "f023r" || return 1
	caption_words=$read_words
	region_holds "$((1000 - at + 30))x26+$((at - 30))+0" "..." "Zoom" "$default" && read_times 0 "f023r" ||
		{ read_words="$caption_words|$read_words" && return 1; }
}
for lang in EN-GB ES-ES; do
	mkdir -p prog/include/language
	printf 'LANGUAGE=%s\r\n' "$lang" >prog/include/language/lang.ini
	start_session "$lang"
	case $lang in
	EN-GB) caption=Image: default=Default ;;
	ES-ES) caption=actual: default=Predeterminado ;;
	esac
	resize_to 1600
	wait_for "$gui_deadline" whole_twice || fail "$lang at 1600 px: the row reads${read_words:-}"
	# 1000 px: cut, the folio kept once; the tips say it whole.
	resize_to 1000
	wait_for "$gui_deadline" folio_once || fail "$lang at 1000 px: the row reads${read_words:-}"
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
	end_session "$closer" "the $lang session"
done
echo "ok"
