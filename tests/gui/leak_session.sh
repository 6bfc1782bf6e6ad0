#!/usr/bin/env bash
# A plain session of one real program under a virtual X server, run with leak detection: started
# on a CSV file, one cell typed, saved with Ctrl+S, closed and the quit question answered. The
# program must end with status 0 and no leak report, so everything it allocated on the way (the
# back end's drawing surfaces among it) is given back.
# Usage: leak_session.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
. "$(dirname "$0")/real_program.sh"
prepare_copy
sheet="$work/small.csv"
printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >"$sheet"

"$exe" "$sheet" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
main=
sheet_shown() {
	main=$(xdotool search --onlyvisible --name "^small.csv - " 2>/dev/null | head -n 1)
	[ -n "$main" ]
}
# The first start asks about the missing vellumark.ini (and may ask about the column titles).
answer_until sheet_shown || fail "the window with small.csv did not appear"

# One click into the cell "Ann" starts its editor; Tab ends the edit and Ctrl+S saves.
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove 89 483 click 1
xdotool type --delay 30 "Zed"
xdotool key Tab ctrl+s
for i in $(seq 1 150); do
	grep -q "Zed" "$sheet" && break
	sleep 0.2
done
grep -q "Zed" "$sheet" || fail "the typed cell was not saved: $(tr '\r\n' '  ' <"$sheet")"

"$closer" "$main"
answer_until ended || fail "the quit question was not answered"
wait_end
if grep -q "LeakSanitizer" "$work/err.txt"; then
	fail "leaks were reported"
fi
echo "ok"
