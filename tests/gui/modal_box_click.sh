#!/usr/bin/env bash
# A box that a condition script opens while a click moves the cursor, in the real program under a
# virtual X server: a template whose conditions file shows "Surname checked" whenever a Surname
# cell is left; New Document From Template; then three times in a row a surname typed key by key,
# a click on the next Surname cell (the box opens during that press) and one click on OK. Every box
# must close on that first click, and the copy of the whole worksheet must hold each surname in
# its own cell, in the order typed, with no row dragged elsewhere.
# Usage: modal_box_click.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_program.sh"
prepare_copy
cd "$work" || exit 1

mkdir -p "$work/prog/include/templates" "$work/prog/include/conditions"
printf '{TEMPLATE=surnames>>AUTHOR=Test}\r\n{FIELD=Surname>>WIDTH=120>>VISIBLE=1>>}\r\n{FIELD=Forename>>WIDTH=120>>VISIBLE=1>>}\r\n' \
	>"$work/prog/include/templates/surnames.tpl"
printf '_Surname() { prompt("Surname checked"); }\r\n' >"$work/prog/include/conditions/surnames.vmc"

# Visible windows as "id x y width height", the 1x1 helpers and the root left out: the main
# window, and any menu or box above it. Our boxes and menus carry no title.
# Each is false when no whole list of windows could be had, so a list cut short by a closing
# window is never taken for no box.
windows() {
	local list w
	list=$(visible_windows) || return 1
	for w in $list; do
		WIDTH=0
		eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
		[ "$WIDTH" -gt 1 ] && [ "$WIDTH" -lt 1280 ] && echo "$w $X $Y $WIDTH $HEIGHT"
	done
	return 0
}
boxes() { local list; list=$(windows) || return 1; awk -v main="${main:-none}" '$1 != main' <<<"$list"; }
# A message box: wider and taller than a tool tip.
prompts() { local list; list=$(boxes) || return 1; awk '$4 >= 200 && $5 >= 60' <<<"$list"; }
box_shown() { local list; list=$(prompts) && [ -n "$list" ]; }
no_box() { local list; list=$(prompts) && [ -z "$list" ]; }
box_count_is() { local list; list=$(boxes) && [ "$(grep -c . <<<"$list")" -eq "$want_boxes" ]; }

# Clicks once on OK of the box on the screen, the only button, at its bottom right; the box must
# close on that click.
click_ok() {
	local bx by bw bh
	read -r _ bx by bw bh <<<"$(prompts | head -n 1)"
	xdotool mousemove $((bx + bw - 52)) $((by + bh - 25)) click 1
	wait_for "$gui_deadline" no_box || fail "$1 did not close on its first click on OK"
	# Typing goes on once the main window has the keyboard again, as a user sees it.
	wait_for "$gui_deadline" main_focused || fail "the main window did not get the keyboard back after $1"
}
main_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }

# Clicks the menu title at x and waits for its menu; then the keys, one at a time.
menu_keys() {
	local x=$1
	shift
	want_boxes=1
	xdotool mousemove "$x" 12 click 1
	wait_for "$gui_deadline" box_count_is || fail "no menu opened at $x ($(boxes | tr '\n' ';'))"
	for k in "$@"; do
		xdotool key --window "$main" "$k"
	done
}

start
answer_until main_shown || fail "the questions before the main window were not answered"
main=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "the main window did not appear"
wait_for "$gui_deadline" no_box || fail "a window besides the main one stayed open: $(boxes)"

# File > New Document From Template > surnames.tpl: the pointer rests on the third item, whose
# submenu holds the one template; a click takes it (if the submenu has not taken it already).
has_template() { xdotool getwindowname "$main" 2>/dev/null | grep -q "Test"; }
menu_keys 22
read -r _ mx my _ _ <<<"$(boxes | tail -n 1)"
y=$((my + 2 + 22 * 2 + 11))
xdotool mousemove $((mx + 60)) $((y - 4)) mousemove $((mx + 60)) "$y"
want_boxes=2
submenu_or_template() { box_count_is || has_template; }
wait_for "$gui_deadline" submenu_or_template || fail "no submenu of templates ($(boxes | tr '\n' ';'))"
if ! has_template; then
	read -r _ sx sy _ _ <<<"$(boxes | sort -k2 -n | tail -n 1)"
	xdotool mousemove $((sx + 40)) $((sy + 2 + 11)) click 1
fi
want_boxes=0
wait_for "$gui_deadline" box_count_is || fail "the menu stayed open"
wait_for "$gui_deadline" has_template || fail "no worksheet from the template: title $(xdotool getwindowname "$main")"

# Surname cells of rows 1 to 4.
surname_x=130
row_y() { echo $((483 + 26 * ($1 - 1))); }

xdotool mousemove "$surname_x" "$(row_y 1)" click 1
names=(smith jones brown)
for i in 0 1 2; do
	xdotool type --delay 60 "${names[$i]}"
	# The next Surname cell: leaving this one runs the condition during the press.
	xdotool mousemove "$surname_x" "$(row_y $((i + 2)))" click 1
	wait_for "$gui_deadline" box_shown || fail "box $((i + 1)): no \"Surname checked\" box after the click"
	click_ok "box $((i + 1))"
done

# The whole worksheet through the clipboard: Edit > Copy ALL worksheet data, the fourth item.
menu_keys 63
read -r _ mx my _ _ <<<"$(boxes | tail -n 1)"
y=$((my + 2 + 22 * 3 + 11))
xdotool mousemove $((mx + 40)) $((y - 4)) mousemove $((mx + 40)) "$y" click 1
copied() {
	timeout 20 xclip -selection clipboard -o >"$work/all.txt" 2>/dev/null && grep -q brown "$work/all.txt"
}
# The command ends the edit of the Surname cell that the last click opened: its box comes first.
copied_or_box() { box_shown || copied; }
wait_for "$gui_deadline" copied_or_box || fail "neither a box nor the worksheet copy came"
if box_shown; then
	click_ok "the box on leaving the last cell"
fi
wait_for "$gui_deadline" copied || fail "the worksheet copy did not reach the clipboard: $(head -c 200 "$work/all.txt")"
# The first field of the data lines: the Surname column, one name a row.
got=$(tr -d '\r' <"$work/all.txt" | sed -n '2,5p' | cut -d, -f1 | tr -d '"' | tr '\n' ' ')
[ "$got" = "smith jones brown  " ] || fail "the Surname column holds \"$got\" ($(tr -d '\r' <"$work/all.txt" | head -n 5 | tr '\n' '|'))"
rest=$(tr -d '\r' <"$work/all.txt" | sed -n '2,$p' | grep -c '[a-z]')
[ "$rest" -eq 3 ] || fail "$rest rows hold text, not 3: $(tr -d '\r' <"$work/all.txt" | grep '[a-z]' | tr '\n' '|')"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "ok"
