#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while from its seed corpus, several at once. Each
# target writes to <build>/logs/<target>.log (crash inputs beside it); a failing target's log end
# is printed and the run fails.
# Usage: fuzz/run_all.sh <build folder> <seconds per target> <targets at once>
set -u
build=$1
seconds=$2
jobs=$3
cd "$(dirname "$0")/.." || exit 1
mkdir -p "$build/logs"

run_one() {
	local target=$1 name
	name=$(basename "$target")
	mkdir -p "$build/corpus/$name"
	if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
		-artifact_prefix="$build/logs/$name-" "$build/corpus/$name" "fuzz/corpus/$name" \
		>"$build/logs/$name.log" 2>&1; then
		echo "ok   $name"
	else
		echo "FAIL $name (log: $build/logs/$name.log)"
		tail -n 40 "$build/logs/$name.log"
		return 1
	fi
}
export -f run_one
export build seconds

find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort |
	xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
