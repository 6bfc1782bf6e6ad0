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
. "$(dirname "$0")/real_program.sh"
prepare_copy

# First start.
start
answer_until main_shown || fail "the missing vellumark.ini was not answered"
main=$(wait_window "$title") || fail "the main window did not appear"
geometry1=$(xdotool getwindowgeometry "$main" | tail -n 2)
wait_drawn "$work/shot.png" 16 ||
	fail "the screenshot is blank ($(identify -format %k "$work/shot.png" 2>/dev/null) colours)"
"$closer" "$main"
answer_until ended || fail "the quit question was not answered"
wait_end
[ -f "$work/prog/include/user.ini" ] || fail "no user.ini"
[ -f "$work/prog/include/vellumark.cfg" ] || fail "no vellumark.cfg"
cp "$work/prog/include/user.ini" "$work/user1.ini"

# Second start: no prompt before the window, which opens where the first one was.
start
main=$(wait_window "$title") || fail "the main window did not appear the second time"
geometry2=$(xdotool getwindowgeometry "$main" | tail -n 2)
[ "$geometry1" = "$geometry2" ] || fail "opened at $geometry2, closed at $geometry1"
"$closer" "$main"
answer_until ended || fail "the quit question was not answered the second time"
wait_end
cmp -s "$work/user1.ini" "$work/prog/include/user.ini" ||
	fail "the second start and quit changed user.ini: $(diff "$work/user1.ini" "$work/prog/include/user.ini" | tr '\r\n' '  ')"
echo "ok"
