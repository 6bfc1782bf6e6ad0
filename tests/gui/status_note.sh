#!/usr/bin/env bash
# The status line of the real program, read off the screen of a virtual X server, in English and
# in Spanish: a condition script stopped from its second box leaves "Script stopped: _Surname
# (surnames.vmc, line 1)" on the line in the default 1000 px window and at 1600 px, and Copy ALL,
# a later job that ends as asked, takes the note away.
# Usage: status_note.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
export VM_GUI_SCREEN="-screen 0 1700x1000x24"
. "$(dirname "$0")/real_menus.sh"

# Whether the status line (26 px high, 1 px above the bottom, from 5 px to 270 px before the right
# edge) of the window, `width` wide at 0,0 and 760 high, holds every piece given.
line_holds() {
	local width=$1
	shift
	region_holds "$((width - 275))x26+5+733" "$@"
}
line_lacks() { ! line_holds "$@"; }
clipboard_holds_smith() { clipboard | grep -q smith; }
# The x of the menu title that reads `word`.
title_at() {
	import -window root "$work/titles.png" 2>/dev/null || return 1
	screen_words "$work/titles.png" "400x26+0+0" | awk -v w="$1" '$3 == w { print $1; exit }'
}

for lang in EN-GB ES-ES; do
	prepare_copy
	cd "$work" || exit 1
	mkdir -p prog/include/templates prog/include/conditions prog/include/language
	printf 'LANGUAGE=%s\r\n' "$lang" >prog/include/language/lang.ini
	printf '{TEMPLATE=surnames>>AUTHOR=Test}\r\n{FIELD=Surname>>WIDTH=120>>VISIBLE=1>>}\r\n{FIELD=Forename>>WIDTH=120>>VISIBLE=1>>}\r\n' \
		>prog/include/templates/surnames.tpl
	printf '_Surname() { n = 0; while(getvalue("?") != "" && getvalue("?") != "ok") { n++; prompt("Surname " + to_string(n)); } }\r\n' \
		>prog/include/conditions/surnames.vmc
	case $lang in
	EN-GB) note=stopped: edit=Edit ;;
	ES-ES) note=detenido: edit=Editar ;;
	esac
	start
	answer_until main_up || fail "$lang: the main window did not appear"

	# File > New Document From Template > surnames.tpl, its submenu's one entry.
	new_from_template || fail "$lang: $template_error"

	# A surname that is not "ok", then the next cell: the script's first box, then its second,
	# which Escape stops.
	xdotool mousemove 130 483 click 1
	xdotool type --delay 60 smith
	xdotool mousemove 130 509 click 1
	for key in Return Escape; do
		wait_for "$gui_deadline" question_window >/dev/null || fail "$lang: no box of the script before $key"
		w=$(question_window)
		wait_drawn "$work/question.png" 3 "$w" || fail "$lang: the box was not drawn"
		takes_keys "$w" || fail "$lang: the box did not get the keyboard"
		xdotool key "$key"
		wait_gone "$w" || fail "$lang: the box stayed after $key"
	done
	wait_for "$gui_deadline" line_holds 1000 "$note" "Surname" "surnames.vmc," ||
		fail "$lang: the 1000 px line does not tell the stop:${read_words:-}"
	xdotool windowsize "$main" 1600 760
	wait_for "$gui_deadline" width_is "$main" 1600 || fail "$lang: the window did not take 1600 px"
	wait_for "$gui_deadline" line_holds 1600 "$note" "Surname" "surnames.vmc," ||
		fail "$lang: the 1600 px line does not tell the stop:${read_words:-}"

	# Edit > Copy ALL Worksheet (its fourth item) ends as asked: the note goes.
	x=$(title_at "$edit") && [ -n "$x" ] || fail "$lang: no \"$edit\" title on the menu bar"
	xdotool mousemove "$x" 12 click 1
	wait_for "$gui_deadline" menu_open || fail "$lang: the $edit menu did not open"
	read -r _ menu_x menu_y _ _ <<<"$m"
	click_item 3
	wait_for "$gui_deadline" clipboard_holds_smith || fail "$lang: Copy ALL did not reach the clipboard"
	wait_for "$gui_deadline" line_lacks 1600 "$note" || fail "$lang: the note stayed after Copy ALL:${read_words:-}"
	stop
done
echo "ok"
