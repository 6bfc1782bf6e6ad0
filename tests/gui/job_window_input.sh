#!/usr/bin/env bash
# While a job's progress window is up, the main window takes no input, in the real program under a
# virtual X server: during Copy ALL (Edit menu) and during Sort as dates (the cell's Special Sort
# menu) of a 250,000-row sheet of over 64 MiB named on the command line (its read shows a window of
# its own while the main window opens), a real click on the Column Options tab and one on the tool bar's
# Append row change neither the tab nor the rows, whether the program reads them while the job runs
# or only once it has ended. The program is held (SIGSTOP, by hold_on_map) from the moment the
# job's window is mapped while the clicks are made, so that they are certainly given while it is
# up however fast the job; it reads them when it goes on. Afterwards the same two clicks do change
# the tab and the rows, so they hit what they aimed at.
# Usage: job_window_input.sh <program> <hold_on_map> <work folder>
set -u
program=$1
holder=$2
work=$3
. "$(dirname "$0")/real_menus.sh"

prepare_copy
cd "$work" || exit 1
# The sorts' menu is offered with SORTING on.
printf 'SORTING=1\r\n' >"$work/prog/include/vellumark.ini"
# The smallest sheet whose copy and sort show their window, 250,000 rows of 16 cells, dates first,
# with a note of some 290 letters on each row: a file of over 64 MiB, whose read shows its window
# too, so that the main window opens while that window is still up, as with a large file named on
# the command line.
python3 - <<'EOF' || fail "no sheet"
months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
note = "baptised in the parish church and the entry partly torn " * 5
with open("sheet.csv", "w", newline="") as f:
    f.write(",".join(["Date"] + ["C%02d" % c for c in range(1, 16)] + ["Note"]) + "\r\n")
    for r in range(250000):
        date = "%d %s %d" % (1 + r % 28, months[r % 12], 1999 - (r * 7919) % 1000)
        f.write(",".join([date] + [chr(97 + (r + c) % 26) for c in range(1, 16)] + [note + str(r)]) + "\r\n")
EOF
[ "$(stat -c %s sheet.csv)" -gt $((64 << 20)) ] || fail "the sheet is smaller than 64 MiB"

start "$work/sheet.csv"
# Reading the sheet takes minutes in the sanitizer build on a busy machine; no question comes.
wait_for 900 window_named "^sheet.csv - " >/dev/null || fail "the main window with sheet.csv did not appear"
main=$(window_named "^sheet.csv - ")
wait_drawn "$work/main.png" 16 "$main" || fail "the main window was not drawn"

# The tabs, the tool bar's Append row and the status line (its records count) on the screen.
sheet_tab="63 399"
options_tab="188 399"
append_row="149 431"
tabs_area=360x22+4+389
status_area=700x18+6+736
first_cell="89 483"

# The job's window: the progress window, 360 x 96, over the main window.
job_gone() { window_gone "$job"; }
# What the tabs and the status line show, the same for five looks in a row: all is drawn.
looks() { echo "$(screen_print "$tabs_area") $(screen_print "$status_area")"; }
steady() {
	local now
	now=$(looks)
	if [ "$now" = "${last_look:-}" ]; then
		same_looks=$((same_looks + 1))
	else
		same_looks=0
	fi
	last_look=$now
	[ "$same_looks" -ge 4 ]
}
wait_steady() { last_look= same_looks=0; wait_for "$gui_deadline" steady; }

xdotool mousemove $first_cell click 1
wait_steady || fail "the sheet did not settle after a click on its first cell"

# Starts the job with `start_job`; the program is held as soon as the job's window is mapped, the
# tab and Append row are clicked, the job's window is seen still up, and the program goes on. Once
# the job has ended the tab and the records count must be as they were.
clicks_refused_during() {
	local what=$1 start_job=$2 before holding
	before=$(looks)
	"$holder" "$pid" 360 96 900 >"$work/held.txt" &
	holding=$!
	listening() { grep -q listening "$work/held.txt"; }
	wait_for 30 listening || fail "hold_on_map did not start"
	$start_job
	wait "$holding" || fail "$what showed no progress window"
	job=$(sed -n 2p "$work/held.txt")
	xdotool mousemove $options_tab click 1
	xdotool mousemove $append_row click 1
	window_visible "$job" || { kill -CONT "$pid"; fail "$what's window went before the clicks"; }
	kill -CONT "$pid"
	wait_for 900 job_gone || fail "$what did not end"
	wait_steady || fail "the main window did not settle after $what"
	[ "$(looks)" = "$before" ] || fail "a click during $what changed the tab or the records count"
}

copy_all() {
	open_menu Edit
	point_item 3 # Copy ALL worksheet data
	xdotool click 1
}
clicks_refused_during "Copy ALL" copy_all

# The cell's menu, Special Sort, Sort as dates: the items are found by their words on the screen.
sort_as_dates() {
	local x y
	xdotool mousemove $first_cell click 3
	wait_for "$gui_deadline" menu_open || fail "no menu opened on a right click on the first cell"
	read -r _ menu_x menu_y menu_w menu_h <<<"$m"
	wait_words "$work/menu.png" "${menu_w}x${menu_h}+${menu_x}+${menu_y}" Special ||
		fail "the cell's menu reads \"$read_words\", no Special Sort"
	read -r x y <<<"$(screen_words "$work/menu.png" "${menu_w}x${menu_h}+${menu_x}+${menu_y}" | awk '$3 == "Special" { print $1, $2; exit }')"
	xdotool mousemove $((x - 4)) "$y" mousemove "$x" "$y"
	wait_for "$gui_deadline" popups_are 2 || fail "resting on Special Sort opened no submenu"
	read -r _ sub_x sub_y sub_w sub_h <<<"$(popup)"
	wait_words "$work/sub.png" "${sub_w}x${sub_h}+${sub_x}+${sub_y}" dates ||
		fail "the Special Sort menu reads \"$read_words\", no Sort as dates"
	read -r x y <<<"$(screen_words "$work/sub.png" "${sub_w}x${sub_h}+${sub_x}+${sub_y}" | awk '$3 == "dates" { print $1, $2; exit }')"
	xdotool mousemove "$x" "$y" click 1
}
clicks_refused_during "Sort as dates" sort_as_dates

# With no job running the same clicks take: the tab changes, and Append row adds a row. The sheet's
# second to fourth rows are looked at with the pointer away over the empty picture area.
away="600 200"
# Rows 2 to 4: the cursor row above them is drawn as the keyboard focus is, which the tab took.
sheet_area=800x70+25+505
xdotool mousemove $away
wait_steady || fail "the main window did not settle with the pointer away"
sheet_shown=$(screen_print "$sheet_area")
xdotool mousemove $options_tab click 1 mousemove $away
wait_screen_change "$sheet_area" "$sheet_shown" >/dev/null || fail "a click on the Column Options tab did not change the tab"
xdotool mousemove $sheet_tab click 1 mousemove $away
sheet_is() { [ "$(screen_print "$sheet_area")" = "$sheet_shown" ]; }
wait_for "$gui_deadline" sheet_is || fail "a click on the WorkSheet tab did not bring the sheet back"
before=$(screen_print "$status_area")
xdotool mousemove $append_row click 1
wait_screen_change "$status_area" "$before" >/dev/null || fail "a click on Append row did not change the records count"
stop
echo "ok"
