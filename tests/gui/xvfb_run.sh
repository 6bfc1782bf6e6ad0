#!/usr/bin/env bash
# Runs a command under a virtual X server of its own. Xvfb picks a free display number itself
# (-displayfd), so servers started at the same moment never race for one, as `xvfb-run -a` does
# when it guesses a number from lock files and another server takes it first.
# Usage: xvfb_run.sh [-s "server arguments"] command [arguments...]
set -u
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ]; then
	server_args=$2
	shift 2
fi
dir=$(mktemp -d)
# shellcheck disable=SC2086 # the server arguments are words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$dir/display" 2>"$dir/log" &
server=$!
for i in $(seq 1 200); do
	[ -s "$dir/display" ] && break
	if ! kill -0 "$server" 2>/dev/null; then
		echo "xvfb_run.sh: the X server did not start:" >&2
		cat "$dir/log" >&2
		rm -rf "$dir"
		exit 1
	fi
	sleep 0.05
done
number=$(head -n 1 "$dir/display")
if [ -z "$number" ]; then
	echo "xvfb_run.sh: the X server named no display" >&2
	kill "$server" 2>/dev/null
	rm -rf "$dir"
	exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"
