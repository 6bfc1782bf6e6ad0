#!/usr/bin/env bash
# Translated and cut texts of the real program in a virtual X server, in English and in Spanish,
# read off the screen. In the Preferences' TextPad page, with OCR turned on and the longest entry
# of its page segmentation list chosen with the wheel, the closed list shows the entry cut with
# "…" and the pointer resting on it brings the whole entry as its tip; widened to 1600 px, the
# window shows the entry whole. With the file tools turned off there, the TextPad's tool bar
# starts with Undo and Redo once a letter is typed, and their tips are in the language in the
# 1000 px window and at 1600 px.
# Usage: translated_tips.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
export VM_GUI_SCREEN="-screen 0 1700x1000x24"
. "$(dirname "$0")/real_menus.sh"

# The text of the closed page segmentation list of the Preferences' TextPad page (the window at
# 0,0, `width` wide): whether its first word is the entry's number and it holds each piece given.
list_holds() {
	local width=$1
	shift
	region_holds "$((width - 435))x24+402+381" "$@" || return 1
	set -- $read_words
	[ "${1:-}" = 13 ]
}
list_lacks() {
	local width=$1
	shift
	! region_holds "$((width - 435))x24+402+381" "$@"
}
# Whether the tip of the TextPad's tool at `x` holds `word` (the pointer resting in its editor
# between two tries).
tip_is() { tip_at "$1" 438 600 600 && tip_holds "$2"; }
list_cut() { list_holds 940 "..." && list_lacks 940 Tesseract; }
list_whole() { list_holds 1600 Tesseract && list_lacks 1600 "..."; }

for lang in EN-GB ES-ES; do
	prepare_copy
	cd "$work" || exit 1
	mkdir -p prog/include/language
	printf 'LANGUAGE=%s\r\n' "$lang" >prog/include/language/lang.ini
	case $lang in
	EN-GB) undo=Undo redo=Redo tools=Tools preferences=Preferences page=Textpad close=Close ;;
	ES-ES) undo=Deshacer redo=Rehacer tools=Herramientas preferences=Preferencias page=TextPad close=Cerrar ;;
	esac
	start
	answer_until main_up || fail "$lang: the main window did not appear"

	# Tools > Preferences, its TextPad page.
	at=$(wait_word_at "$tools" "600x26+0+0") || fail "$lang: no $tools title"
	xdotool mousemove $at click 1
	wait_for "$gui_deadline" menu_open || fail "$lang: the $tools menu did not open"
	read -r _ menu_x menu_y mw mh <<<"$m"
	at=$(wait_word_at "$preferences" "${mw}x${mh}+${menu_x}+${menu_y}") || fail "$lang: no $preferences item"
	xdotool mousemove $at click 1
	prefs=$(wait_window "^$preferences\$") || fail "$lang: the Preferences did not open"
	wait_drawn "$work/prefs.png" 16 "$prefs" || fail "$lang: the Preferences were not drawn"
	at=$(wait_word_at "$page" "900x26+0+11") || fail "$lang: no $page tab"
	xdotool mousemove $at click 1
	# Its boxes "Enable File Tools" (off) and "Enable OCR" (on), then the wheel down the list.
	wait_word_at OCR "300x30+400+265" >/dev/null || fail "$lang: no OCR box on the $page page"
	xdotool mousemove 19 100 click 1
	xdotool mousemove 408 280 click 1
	xdotool mousemove 600 393 click --repeat 10 --delay 100 5
	wait_for "$gui_deadline" list_cut || fail "$lang: the closed list reads${read_words:-}"
	tip_at 600 393 700 560 && tip_holds Tesseract || fail "$lang: the list's tip reads${tip_words:-}"
	xdotool windowsize "$prefs" 1600 640
	wait_for "$gui_deadline" width_is "$prefs" 1600 || fail "$lang: the Preferences did not take 1600 px"
	wait_for "$gui_deadline" list_whole || fail "$lang: the 1600 px list reads${read_words:-}"
	at=$(wait_word_at "$close" "1600x60+0+590") || fail "$lang: no $close button"
	xdotool mousemove $at click 1
	wait_gone "$prefs" || fail "$lang: the Preferences stayed open"

	# The TextPad tab: a letter typed into the editor rebuilds its tool bar, which now starts with
	# Undo and Redo.
	at=$(wait_word_at TextPad "600x40+0+380") || fail "$lang: no TextPad tab"
	xdotool mousemove $at click 1
	xdotool mousemove 400 550 click 1
	focus_window "$main" || fail "$lang: the main window did not get the keyboard"
	xdotool type --delay 60 a
	for width in 1000 1600; do
		if [ "$width" = 1600 ]; then
			xdotool windowsize "$main" 1600 760
			wait_for "$gui_deadline" width_is "$main" 1600 || fail "$lang: the window did not take 1600 px"
		fi
		wait_for "$gui_deadline" tip_is 19 "$undo" || fail "$lang at $width px: the first tool's tip reads${tip_words:-}"
		tip_is 42 "$redo" || fail "$lang at $width px: the second tool's tip reads${tip_words:-}"
	done
	stop
done
echo "ok"
