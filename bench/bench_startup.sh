#!/usr/bin/env bash
# Start-up of the real programs to their first painted frame, and their peak memory, each under
# its own virtual X server in a fresh copy of the program folder (the first, uncounted start
# writes include/vellumark.ini so no first-start prompt is in the measured runs).
# Goal: the start-up progress (119 steps of 3 ms, 357 ms) plus 250 ms for vellumark (GTK) and plus
# 150 ms for vellumark-x11.
# Usage: bench_startup.sh <program folder> <startup_probe> [runs]
set -u
bin=$1
probe=$2
runs=${3:-9}
title="Vellumark 2.7.2"
if [ -z "${DISPLAY:-}" ] || [ "${VM_BENCH_INNER:-}" != 1 ]; then
	exec env VM_BENCH_INNER=1 "$(dirname "$0")/../tests/gui/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
progress_ms=357
for program in vellumark vellumark-x11; do
	case $program in
	vellumark) goal=$((progress_ms + 250)) ;;
	*) goal=$((progress_ms + 150)) ;;
	esac
	if [ ! -x "$bin/$program" ]; then
		echo "$program: not built"
		status=1
		continue
	fi
	rm -rf "$work/prog"
	cp -r "$bin" "$work/prog"
	"$probe" "$work/prog/$program" "$title" "$runs" "$goal" || status=1
done
exit $status
