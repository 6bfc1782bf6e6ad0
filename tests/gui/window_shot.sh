#!/usr/bin/env bash
# The screenshot helper of the real-program tests against another X client's window: the picture
# of a window on the screen is that window's own, and asking for one of a window that has just
# closed fails at once and leaves the X server serving every client (import, given a missing
# window, would wait for a click with the server grabbed and stall the program under test).
# Usage: window_shot.sh <work folder>
set -u
work=$1
. "$(dirname "$0")/real_program.sh"
rm -rf "$work"
mkdir -p "$work"

xmessage -geometry +37+53 "A window of another program" 2>/dev/null &
pid=$!
win=$(wait_window "^xmessage$") || fail "the xmessage window did not appear"
wait_drawn "$work/shot.png" 2 "$win" || fail "the xmessage window was not drawn"
import -window "$win" "$work/import.png" 2>/dev/null || fail "import could not read the xmessage window"
differ=$(compare -metric AE "$work/shot.png" "$work/import.png" null: 2>&1)
[ "$differ" = 0 ] || fail "the screenshot differs from the window in $differ pixels"

kill "$pid"
wait "$pid" 2>/dev/null
pid=
wait_gone "$win" || fail "the xmessage window did not close"
timeout 60 bash -c ". '$(dirname "$0")/real_program.sh'; drawn '$work/gone.png' 1 '$win'"
case $? in
0) fail "a closed window was taken for a drawn one" ;;
124) fail "the screenshot of a closed window did not end" ;;
esac
timeout 20 xdpyinfo >/dev/null 2>&1 || fail "the X server stopped answering after the screenshot of a closed window"
echo "ok"
