#!/usr/bin/env bash
# The editor of a 16 MiB cell (a whole transcript) in the real program in a virtual X server: a
# click on the cell opens it, End and a letter, Home and a letter, a click on another cell leaves
# it, Ctrl+S; then the cell once more, End and a letter, and Ctrl+S with the editor still open.
# Each save writes the typed letters where they were typed and every other byte of the text as
# it was.
# Usage: big_cell_editor.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
# Words of one to four bytes, so that every width of letter passes the editor.
python3 - <<'EOF' || fail "no sheet"
words = "Baptised at St Mary's; Müller, the bishop's transcript € 3 名 𝔄 end. "
big = ""
while len(big.encode()) < 16 << 20:
    big += words * 1024
open("big.txt", "w", encoding="utf-8", newline="").write(big)
with open("sheet.csv", "w", encoding="utf-8", newline="") as f:
    f.write('"Name","Transcript"\r\n"Ann","%s"\r\n"Bob","York"\r\n' % big)
EOF
start_on sheet.csv

# Whether sheet.csv is the sheet as the program saves it, `1` before the big text and `2` after.
saved_as() {
	python3 - "$1" "$2" <<'EOF'
import sys
big = open("big.txt", encoding="utf-8", newline="").read()
want = '"Name","Transcript"\n"Ann","%s%s%s"\n"Bob","York"\n' % (sys.argv[1], big, sys.argv[2])
sys.exit(0 if open("sheet.csv", "rb").read() == want.encode() else 1)
EOF
}
sheet_head() { head -c 60 sheet.csv | od -c | head -n 4; }

big_cell="209 483"
bob="89 509"
xdotool mousemove $big_cell click 1
focus_window "$main" || fail "the main window did not get the keyboard"
xdotool key End
xdotool type --delay 60 x
xdotool key Home
xdotool type --delay 60 A
xdotool mousemove $bob click 1
xdotool key ctrl+s
wait_for "$gui_deadline" saved_as A x || fail "the save after the click did not keep the cell: $(sheet_head)"
# The save's progress window holds the main window until the save has ended: input given before
# that is refused.
wait_for "$gui_deadline" menu_closed || fail "the save's window stayed up"

xdotool mousemove $big_cell click 1
xdotool key End
xdotool type --delay 60 y
xdotool key ctrl+s
wait_for "$gui_deadline" saved_as A xy || fail "Ctrl+S with the editor open did not keep the cell: $(sheet_head)"
stop
echo "ok"
