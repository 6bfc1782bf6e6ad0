#!/usr/bin/env bash
# The TextPad's tool bar in the real program under a virtual X server, 1000 pixels wide: the
# TextPad tab is clicked, and the bar's last tool (the green picture of "Insert image") must be
# on the screen, in the default layout and side by side (Ctrl+Shift+F12), where the bar wraps.
# Usage: textpad_bar_fit.sh <program> <close helper> <work folder>
set -u
program=$1
work=$3
closer=$2
. "$(dirname "$0")/real_program.sh"
prepare_copy

start
# The first start asks about the missing vellumark.ini: Enter answers it.
answer_until main_shown
main=$(window_named "$title") || fail "the main window did not appear"
xdotool windowsize "$main" 1000 760
window_width() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
width_is() { [ "$(window_width)" = "$1" ]; }
wait_for "$gui_deadline" width_is 1000 || fail "the window is $(window_width) pixels wide"

# Pixels of the "Insert image" picture's green in the part x, y, w, h of the window's screenshot.
green_in() {
	convert "$1" -crop "$4x$5+$2+$3" +repage -fx "(g>0.45 && r<0.4 && b<0.5) ? 1 : 0" \
		-format "%[fx:round(mean*w*h)]" info:
}

# Whether a new screenshot of the window (saved to `shot`) shows the green picture in the part
# x, y, w, h; the count seen is left in `green`. With `tab_click` set the TextPad tab is clicked
# first, again until it shows.
shows_green() {
	[ -n "${tab_click:-}" ] && xdotool mousemove --window "$main" 310 410 click 1
	window_shot "$main" "$1" || return 1
	green=$(green_in "$@")
	[ "${green:-0}" -ge 8 ]
}
wait_green() { green=0; wait_for "$gui_deadline" shows_green "$@"; }

# The TextPad tab in the lower pane.
tab_click=1
wait_green "$work/default.png" 0 380 1000 120 ||
	fail "default layout: the last TextPad tool is not on the screen ($green green pixels)"
tab_click=

xdotool windowfocus "$main" 2>/dev/null
xdotool key --window "$main" ctrl+shift+F12
wait_green "$work/side.png" 600 60 400 120 ||
	fail "side by side: the last TextPad tool is not on the screen ($green green pixels)"

"$closer" "$main"
answer_until ended || fail "the program did not end"
echo "both layouts show every TextPad tool"
exit 0
