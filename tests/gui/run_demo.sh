#!/usr/bin/env bash
# Smoke test of one back end under a virtual X server: start the demo, type into its field, take a
# screenshot that must not be blank, quit with Ctrl+Q and expect exit status 0 and the typed text.
# Usage: run_demo.sh <demo program> <work folder>
set -u
demo=$1
work=$2
mkdir -p "$work"
if [ -z "${DISPLAY:-}" ] || [ "${VM_GUI_INNER:-}" != 1 ]; then
	exec env VM_GUI_INNER=1 "$(dirname "$0")/xvfb_run.sh" -s "-screen 0 1024x768x24" "$0" "$@"
fi
"$demo" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Vellumark demo" | head -n 1)
if [ -z "$win" ]; then
	echo "the demo window did not appear"; cat "$work/err.txt"; kill "$pid"; exit 1
fi
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
xdotool type --delay 30 "hello"
sleep 0.5
import -window root "$work/shot.png"
colours=$(identify -format %k "$work/shot.png")
if [ "${colours:-0}" -lt 3 ]; then
	echo "the screenshot is blank ($colours colours)"; kill "$pid"; exit 1
fi
xdotool key --window "$win" ctrl+q 2>/dev/null || xdotool key ctrl+q
for i in $(seq 1 100); do
	kill -0 "$pid" 2>/dev/null || break
	sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
	echo "the demo did not quit"; kill "$pid"; exit 1
fi
wait "$pid"
status=$?
cat "$work/out.txt"
if [ "$status" -ne 0 ]; then
	echo "exit status $status"; cat "$work/err.txt"; exit 1
fi
grep -q "text: hello" "$work/out.txt" || { echo "typed text did not arrive"; exit 1; }
echo "ok"
