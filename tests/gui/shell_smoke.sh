#!/usr/bin/env bash
# Smoke test of one program under a virtual X server, in a fresh copy of the program folder:
# the first start asks about the missing vellumark.ini (answered with Enter), the main window
# appears with its title, a screenshot is not blank, closing it asks "QUIT! Are you sure?"
# (answered with Enter, the Yes button), the program ends with status 0 and leaves user.ini and
# vellumark.cfg; a second start opens where the first was closed, and its quit writes the same
# user.ini as the first (a start changes no setting).
# Usage: shell_smoke.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
if [ -z "${DISPLAY:-}" ] || [ "${VM_GUI_INNER:-}" != 1 ]; then
	exec env VM_GUI_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
rm -rf "$work"
mkdir -p "$work/prog"
cp "$program" "$work/prog/"
cp -r "$(dirname "$program")/include" "$work/prog/include"
exe="$work/prog/$(basename "$program")"
title="Vellumark 2.7.2"

fail() { echo "$1"; cat "$work/err.txt" 2>/dev/null; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# Presses Enter in the newest visible window other than the main one (a prompt, once it is
# there) until `done_test` holds; false after about 30 seconds.
answer_until() {
	local done_test=$1
	for i in $(seq 1 60); do
		$done_test && return 0
		w=$(xdotool search --onlyvisible --name "" 2>/dev/null | grep -vx "${main:-none}" | sort -n | tail -n 1)
		if [ -n "$w" ]; then
			xdotool windowfocus "$w" 2>/dev/null
			xdotool key --window "$w" Return 2>/dev/null
		fi
		sleep 0.5
	done
	$done_test
}
main_shown() { xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

wait_end() {
	for i in $(seq 1 150); do
		kill -0 "$pid" 2>/dev/null || break
		sleep 0.1
	done
	kill -0 "$pid" 2>/dev/null && fail "the program did not end"
	wait "$pid"
	status=$?
	[ "$status" -eq 0 ] || fail "exit status $status"
}

start() {
	"$exe" >"$work/out.txt" 2>"$work/err.txt" &
	pid=$!
	main=
}

# First start.
start
answer_until main_shown || fail "the missing vellumark.ini was not answered"
main=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
[ -n "$main" ] || fail "the main window did not appear"
geometry1=$(xdotool getwindowgeometry "$main" | tail -n 2)
sleep 1
import -window root "$work/shot.png"
colours=$(identify -format %k "$work/shot.png")
[ "${colours:-0}" -ge 16 ] || fail "the screenshot is blank ($colours colours)"
"$closer" "$main"
answer_until ended || fail "the quit question was not answered"
wait_end
[ -f "$work/prog/include/user.ini" ] || fail "no user.ini"
[ -f "$work/prog/include/vellumark.cfg" ] || fail "no vellumark.cfg"
cp "$work/prog/include/user.ini" "$work/user1.ini"

# Second start: no prompt before the window, which opens where the first one was.
start
main=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
[ -n "$main" ] || fail "the main window did not appear the second time"
geometry2=$(xdotool getwindowgeometry "$main" | tail -n 2)
[ "$geometry1" = "$geometry2" ] || fail "opened at $geometry2, closed at $geometry1"
"$closer" "$main"
answer_until ended || fail "the quit question was not answered the second time"
wait_end
cmp -s "$work/user1.ini" "$work/prog/include/user.ini" ||
	fail "the second start and quit changed user.ini: $(diff "$work/user1.ini" "$work/prog/include/user.ini" | tr '\r\n' '  ')"
echo "ok"
