#!/usr/bin/env bash
# Runs a command under a virtual X server of its own. Xvfb picks a free display number itself
# (-displayfd), so servers started at the same moment never race for one, as `xvfb-run -a` does
# when it guesses a number from lock files and another server takes it first.
# The command starts only once a client (xdpyinfo) has been served on that display: a number
# written is not yet a server that answers, and on a shared machine a display can be held by a
# server we cannot reach (another sandbox's, sharing the abstract socket name). A server that does
# not answer within its deadline is kept running, so that the next one, started in its place,
# takes another number; all of them end with the command.
# -noreset: the server keeps its state when its last client leaves between two steps of a test.
# Usage: xvfb_run.sh [-s "server arguments"] command [arguments...]
set -u
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ]; then
	server_args=$2
	shift 2
fi
dir=$(mktemp -d)
servers=()
cleanup() {
	for s in "${servers[@]}"; do kill "$s" 2>/dev/null; done
	for s in "${servers[@]}"; do wait "$s" 2>/dev/null; done
	rm -rf "$dir"
}
trap cleanup EXIT

# Seconds a server has to name its display and then to answer a client, each.
deadline=30

# server_does <what> <command...>: waits until the command succeeds while the server `server`
# (log `log`) runs; false, saying why, when the server ends or the deadline passes first.
server_does() {
	local what=$1 end=$((SECONDS + deadline))
	shift
	until "$@"; do
		if ! kill -0 "$server" 2>/dev/null; then
			echo "xvfb_run.sh: the X server ended before it did $what:" >&2
			cat "$log" >&2
			return 1
		fi
		[ "$SECONDS" -lt "$end" ] || { echo "xvfb_run.sh: the X server did not $what in ${deadline}s" >&2; return 1; }
		sleep 0.05
	done
}
named_display() { grep -q '^[0-9][0-9]*$' "$dir/display$try" 2>/dev/null; }
answers() { timeout 10 xdpyinfo -display ":$number" >/dev/null 2>&1; }

# Starts server number $1 (a try); on success sets `number` to the display it answers on.
start_server() {
	try=$1 log="$dir/log$1"
	: >"$dir/display$try"
	# -r: no auto-repeat. A key whose release is lost (xdotool stops with an error when the window
	# it typed in closes on the press) would otherwise repeat into the window below every 40 ms.
	# shellcheck disable=SC2086 # the server arguments are words
	Xvfb -displayfd 3 -nolisten tcp -noreset -r $server_args 3>"$dir/display$try" 2>"$log" &
	server=$!
	servers+=("$server")
	server_does "name its display" named_display || return 1
	number=$(head -n 1 "$dir/display$try")
	server_does "answer a client on :$number" answers
}

number=
for try in 1 2 3 4 5; do
	start_server "$try" && break
	number=
	echo "xvfb_run.sh: starting another X server" >&2
done
if [ -z "$number" ]; then
	echo "xvfb_run.sh: no X server could be had" >&2
	exit 1
fi
DISPLAY=":$number" "$@"
exit $?
