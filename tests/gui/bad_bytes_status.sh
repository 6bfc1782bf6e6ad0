#!/usr/bin/env bash
# A sheet holding bytes that are not UTF-8, started from the command line in the real program
# under a virtual X server: the status line counts them in words that agree with the number, one
# byte in the singular and two in the plural.
# Usage: bad_bytes_status.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
# Letters beyond ASCII in UTF-8 around the stray bytes, so that the file is read as UTF-8.
printf 'Name,Place\r\nAnn,Leeds \xe9 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\r\n' >one.csv
printf 'Name,Place\r\nAnn,Leeds \xe9\xe9 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\r\n' >two.csv
for case in "one.csv 1 byte" "two.csv 2 bytes"; do
	read -r file count word <<<"$case"
	start_on "$file"
	wait_words "$work/status.png" 720x24+8+734 "[$count" "$word" not ||
		fail "with $file the status line reads \"$read_words\", not \"$count $word not UTF-8\""
	stop
done
echo "ok"
