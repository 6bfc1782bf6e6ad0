#!/usr/bin/env bash
# The real program in a virtual X server converts a spreadsheet file (a DIF file named on its
# command line) through unoconv, which leaves its office listener running; a SIGTERM (what a
# logout sends) then ends the program and every process it started, as a normal quit does.
# Usage: office_listener_end.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
# The office suite's profile in the test's folder, away from any other one.
mkdir -p home
export HOME=$work/home
printf 'TABLE\n0,1\n""\nVECTORS\n0,2\n""\nTUPLES\n0,2\n""\nDATA\n0,0\n""\n-1,0\nBOT\n1,0\n"Name"\n1,0\n"Place"\n-1,0\nBOT\n1,0\n"Ann"\n1,0\n"Leeds"\n-1,0\nEOS\n' >people.dif
start "$work/people.dif"
sheet_shown() { main=$(window_named "^people.csv - "); }
answer_until sheet_shown 600 || fail "the converted sheet did not appear"

# Every process as "state parent group", one a line.
processes() { cat /proc/[0-9]*/stat 2>/dev/null | sed 's/^.*) //' | awk '{ print $1, $2, $3 }'; }
# The process groups of the program's children (each child leads a group of its own).
groups=$(processes | awk -v parent="$pid" '$2 == parent { print $3 }' | sort -u | paste -sd, -)
[ -n "$groups" ] || fail "no child of the program runs after the conversion"
listener_up() { pgrep -g "$groups" -f -- "--listener" >/dev/null; }
wait_for "$gui_deadline" listener_up || fail "no office listener among the children: $(ps -o pid,pgid,args -g "$groups")"
# Whether a living process is in one of the groups.
group_alive() { processes | awk -v groups=",$groups," '$1 != "Z" && index(groups, "," $3 ",") { found = 1 } END { exit !found }'; }

kill -TERM "$pid"
wait_for "$gui_deadline" ended || fail "SIGTERM did not end the program"
wait "$pid"
status=$?
[ "$status" -eq $((128 + 15)) ] || fail "the program ended with status $status, not by its SIGTERM"
pid=
groups_gone() { ! group_alive; }
wait_for 60 groups_gone || fail "children left after SIGTERM: $(ps -o pid,pgid,args -g "$groups")"
echo "ok"
