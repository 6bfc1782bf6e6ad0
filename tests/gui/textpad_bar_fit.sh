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
main=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowsize "$main" 1000 760
sleep 1
width=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
[ "$width" = 1000 ] || fail "the window is $width pixels wide"

# Pixels of the "Insert image" picture's green in the part x, y, w, h of the window's screenshot.
green_in() {
	convert "$1" -crop "$4x$5+$2+$3" +repage -fx "(g>0.45 && r<0.4 && b<0.5) ? 1 : 0" \
		-format "%[fx:round(mean*w*h)]" info:
}
click_at() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.5; }

# Screenshots until the part x, y, w, h shows the green picture (about 10 seconds at most);
# the count seen last is printed.
wait_green() {
	local shot=$1 n=0
	for i in $(seq 1 20); do
		[ -n "${tab_click:-}" ] && click_at 310 410 # the TextPad tab, again until it shows
		import -window "$main" "$shot"
		n=$(green_in "$shot" "$2" "$3" "$4" "$5")
		[ "${n:-0}" -ge 8 ] && break
		sleep 0.5
	done
	echo "${n:-0}"
}

# The TextPad tab in the lower pane.
tab_click=1
n=$(wait_green "$work/default.png" 0 380 1000 120)
tab_click=
[ "$n" -ge 8 ] || fail "default layout: the last TextPad tool is not on the screen ($n green pixels)"

xdotool windowfocus "$main" 2>/dev/null
xdotool key --window "$main" ctrl+shift+F12
n=$(wait_green "$work/side.png" 600 60 400 120)
[ "$n" -ge 8 ] || fail "side by side: the last TextPad tool is not on the screen ($n green pixels)"

"$closer" "$main"
answer_until ended || fail "the program did not end"
echo "both layouts show every TextPad tool"
exit 0
