#!/usr/bin/env bash
# A session ended by a signal takes its office suite along: in the real program in a virtual X
# server, File > Export > Open Document Spreadsheet writes the sheet through unoconv, which leaves
# its listener and office suite running for the next conversion; a SIGTERM (what a logout sends)
# and, in a second run, a SIGHUP (with the export's box still up) end the program, and every
# process it started goes with it. Those processes are the program's descendants as seen before
# the signal, their process groups, and whatever names the program's own office connection: never
# an office suite of another program on the machine.
# Usage: office_listener_signal.sh <program> <work folder>
set -u
# Both runs work in folders of their own: the paths are made absolute first.
program=$(realpath "$1")
base=$(realpath -m "$2")
. "$(dirname "$0")/real_menus.sh"

# "pid ppid pgid state start-time" of every process, one a line.
processes() {
	local f line
	for f in /proc/[0-9]*/stat; do
		read -r line 2>/dev/null <"$f" || continue
		# The name, in parentheses, may hold spaces: the fields after it are counted from its end.
		echo "${line%% *} ${line##*) }"
	done | awk '{ print $1, $3, $4, $2, $21 }'
}
# The lines of `processes` for every descendant of process `root`.
descendants() {
	processes | awk -v root="$1" '
		{ parent[$1] = $2; line[$1] = $0 }
		END {
			mine[root] = 1
			for (grown = 1; grown; ) {
				grown = 0
				for (p in parent)
					if (!(p in mine) && (parent[p] in mine)) { mine[p] = 1; grown = 1 }
			}
			for (p in mine) if (p != root) print line[p]
		}'
}
command_line() { tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null; }

# The program's office connection is named after its process id. The bracket keeps grep's own
# command line from matching.
naming_connection() { grep -lsE "vellumark_${program_pid}[_]" /proc/[0-9]*/cmdline; }

# Whether anything recorded in `family` (descendants' lines) and `groups` is still alive: a
# recorded process with its start time, a process in a recorded group, a process naming the
# connection. Zombies count as gone: an orphan's may wait for a slow init.
left_over() {
	local now p start state
	now=$(processes)
	left=
	while read -r p _ _ _ start; do
		state=$(awk -v p="$p" -v s="$start" '$1 == p && $5 == s { print $4 }' <<<"$now")
		[ -n "$state" ] && [ "$state" != Z ] && left+="$p: $(command_line "$p")|"
	done <<<"$family"
	for g in $groups; do
		for p in $(awk -v g="$g" '$3 == g && $4 != "Z" { print $1 }' <<<"$now"); do
			left+="group $g $p: $(command_line "$p")|"
		done
	done
	for p in $(naming_connection); do
		p=${p#/proc/}
		p=${p%/cmdline}
		left+="connection $p: $(command_line "$p")|"
	done
	[ -n "$left" ]
}
all_gone() { ! left_over; }

# Whether the program's descendants include unoconv's listener on its connection and an office
# suite; `family` and `groups` (the descendants' own process groups) are recorded.
listener_running() {
	local p line listener= office=
	family=$(descendants "$pid")
	while read -r p _ _ _ _; do
		[ -n "$p" ] || continue
		line=$(command_line "$p")
		case "$line" in *unoconv*--listener*"vellumark_${pid}_"*) listener=$p ;; esac
		case "$line" in *soffice*) office=$p ;; esac
	done <<<"$family"
	# The program itself shares the test's group: only the groups it made count.
	local own
	own=$(processes | awk -v p="$pid" '$1 == p { print $3 }')
	groups=$(awk -v own="$own" '$3 != own { print $3 }' <<<"$family" | sort -u)
	[ -n "$listener" ] && [ -n "$office" ]
}

# One session ended by signal `sig` (TERM or HUP), with the export's box answered first or left up.
session() {
	local sig=$1 box_left=$2 number
	work=$base/$sig
	prepare_copy
	cd "$work" || exit 1
	# The spreadsheet exports switched on, as the Import/Export page of the preferences does.
	printf 'EXPORTEXTRA=1\r\n' >prog/include/vellumark.ini
	printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
	start_on small.csv
	program_pid=$pid

	open_menu File
	xdotool key e # Export
	wait_for "$gui_deadline" popups_are 2 || fail "the Export submenu did not open ($(windows | tr '\n' ';'))"
	xdotool key o # Open Document Spreadsheet [.ods]
	chooser=$(wait_window "^Export to ods") || fail "no export chooser"
	choose_path "$chooser" "$work/people"
	exported() { [ -s "$work/people.ods" ]; }
	wait_for "$gui_deadline" exported || fail "people.ods was not written"
	wait_for "$gui_deadline" listener_running ||
		fail "no office listener of the program after the export: $(tr '\n' '|' <<<"$family")"
	if [ "$box_left" = answered ]; then
		close_box Document was exported
		listener_running || fail "the office listener ended with the export's box"
	fi

	kill -"$sig" "$pid"
	wait_for "$gui_deadline" ended || fail "the program did not end on SIG$sig"
	wait "$pid"
	status=$?
	number=$(kill -l "$sig")
	# The signal still ends the program as it would have without the children.
	[ "$status" -eq $((128 + number)) ] || fail "SIG$sig: exit status $status"
	pid=
	wait_for "$gui_deadline" all_gone || fail "SIG$sig left processes of the program running: $left"
}

# A failed run leaves no office suite of its own behind.
groups=
trap 'status=$?; [ "$status" -eq 0 ] || for g in $groups; do kill -KILL -- "-$g" 2>/dev/null; done' EXIT

# The office suite's profile in the test's folder, shared by the two sessions, away from any other.
mkdir -p "$base/home"
export HOME=$base/home
# The profile made beforehand: the office suite's first start on a new one ends once it has made
# it, and unoconv's listener with it.
soffice --headless --terminate_after_init >/dev/null 2>&1
session TERM answered
session HUP left_up
echo "ok"
