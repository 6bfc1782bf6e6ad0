#!/usr/bin/env bash
# Smoke test of one back end under a virtual X server: start the demo, type into its field, take a
# screenshot that must not be blank, quit with Ctrl+Q and expect exit status 0 and the typed text.
# Usage: run_demo.sh <demo program> <work folder>
set -u
demo=$1
work=$2
VM_GUI_SCREEN="-screen 0 1024x768x24"
. "$(dirname "$0")/real_program.sh"
mkdir -p "$work"
exe=$demo
start
win=$(wait_window "Vellumark demo") || fail "the demo window did not appear"
focus_window "$win" || fail "the demo window did not get the keyboard"
# The demo takes the keys in order: the text is typed before Ctrl+Q quits.
xdotool type --delay 30 "hello"
wait_drawn "$work/shot.png" 3 || fail "the screenshot is blank ($(identify -format %k "$work/shot.png" 2>/dev/null) colours)"
xdotool key ctrl+q
wait_end
cat "$work/out.txt"
grep -q "text: hello" "$work/out.txt" || fail "typed text did not arrive"
echo "ok"
