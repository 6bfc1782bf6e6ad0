#!/usr/bin/env bash
# A template's condition script at the language's limits, in the real program under a virtual X
# server, from File > New Document From Template:
# - a Surname left after typing runs a flat chain of 5,000 "+" (it nests nothing) and writes its
#   sum, 5000, into the cell;
# - a Forename left after typing runs an else-if chain of 60,000 branches, past the operation
#   limit: the box names the limit and says that a map or a switch finds the entry within it, and
#   the program goes on.
# Usage: script_limits.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1

mkdir -p "$work/prog/include/templates" "$work/prog/include/conditions"
printf '{TEMPLATE=limits>>AUTHOR=Test}\r\n{FIELD=Surname>>WIDTH=120>>VISIBLE=1>>}\r\n{FIELD=Forename>>WIDTH=120>>VISIBLE=1>>}\r\n' \
	>"$work/prog/include/templates/limits.tpl"
python3 - "$work/prog/include/conditions/limits.vmc" <<'PY' || fail "no script"
import sys
chain = " + ".join(["1"] * 5000)
branches = "\n".join(("else " if i else "") + "if(x == %d) r = %d;" % (i, i) for i in range(60000))
with open(sys.argv[1], "w") as f:
    f.write("_Surname() { write(to_string(%s)); }\n" % chain)
    f.write("_Forename() {\nx = 59999;\n%s\nwrite(to_string(r));\n}\n" % branches)
PY

start
answer_until main_up || fail "the main window did not appear"
new_from_template || fail "$template_error"
# The new sheet is made once its status line counts its rows: keys typed before may go nowhere.
wait_words "$work/status.png" 720x24+8+734 "[records:25]" || fail "the new sheet's status line reads \"$read_words\""

# Row 1's Surname and Forename cells, and row 2's Surname.
surname_1="100 483" forename_1="220 483" surname_2="100 509"
xdotool mousemove $surname_1 click 1
xdotool type --delay 60 smith
xdotool mousemove $forename_1 click 1
xdotool type --delay 60 john
xdotool mousemove $surname_2 click 1
close_box Script error operations limit else-if map switch

# Ctrl+S: the new sheet has no file yet, so the chooser asks for one. The box came while the
# click was taken, so the cursor may still stand in Forename: the click, delivered once the box
# has closed, or the save, which ends that cell's edit, then brings the same box once more, which
# is closed before the keys go on.
chooser_up() { chooser=$(window_named "^Save As csv file$"); }
script_box() { box_says Script error operations limit; }
chooser_or_box() { chooser_up || script_box; }
main_or_box() { focused "$main" || script_box; }
for try in 1 2 3 4; do
	xdotool windowfocus "$main" 2>/dev/null
	wait_for "$gui_deadline" main_or_box || fail "window $main did not get the keyboard"
	if focused "$main"; then
		xdotool key ctrl+s
		wait_for "$gui_deadline" chooser_or_box || fail "Ctrl+S showed neither the chooser nor a box"
		chooser_up && break
	fi
	[ "$try" -lt 4 ] || fail "every Ctrl+S brought the script's box again"
	close_box Script error operations limit else-if map switch
done
choose_path "$chooser" "$work/saved.csv"
# The chain's sum in Surname, and the Forename typed.
saved() { [ -s "$work/saved.csv" ] && tr -d '\r"' <"$work/saved.csv" | sed -n 2p | grep -qx "5000,john"; }
wait_for "$gui_deadline" saved || fail "saved.csv begins: $(head -c 200 "$work/saved.csv" 2>/dev/null)"
ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
stop
echo "ok"
