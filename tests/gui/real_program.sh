# Shared steps of the tests that run a real program under a virtual X server, sourced by them.
# The caller sets `work` (a scratch folder) and `program` (the executable) before `prepare_copy`.

# Each test runs under an X server of its own: sourced without one, this starts the calling script
# again (with its arguments) under xvfb_run.sh.
if [ -z "${DISPLAY:-}" ] || [ "${VM_GUI_INNER:-}" != 1 ]; then
	exec env VM_GUI_INNER=1 "$(dirname "$0")/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# The main window's title, and whether it is on the screen.
title="Vellumark 2.7.2"
main_shown() { xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; }

# A fresh copy of the program folder in $work/prog; `exe` is the copy's executable.
prepare_copy() {
	rm -rf "$work"
	mkdir -p "$work/prog"
	cp "$program" "$work/prog/"
	cp -r "$(dirname "$program")/include" "$work/prog/include"
	exe="$work/prog/$(basename "$program")"
}

fail() { echo "$1"; cat "$work/err.txt" 2>/dev/null; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

start() {
	"$exe" >"$work/out.txt" 2>"$work/err.txt" &
	pid=$!
	main=
}

# Presses Enter in the newest visible window other than the main one (a prompt, once it is
# there) until `done_test` holds; false after about 30 seconds.
answer_until() {
	local done_test=$1
	for i in $(seq 1 60); do
		$done_test && return 0
		w=$(xdotool search --onlyvisible --name "" 2>/dev/null | grep -vx "${main:-none}" | sort -n | tail -n 1)
		if [ -n "$w" ]; then
			xdotool windowfocus "$w" 2>/dev/null
			xdotool key --window "$w" Return 2>/dev/null
		fi
		sleep 0.5
	done
	$done_test
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

wait_end() {
	for i in $(seq 1 150); do
		kill -0 "$pid" 2>/dev/null || break
		sleep 0.1
	done
	kill -0 "$pid" 2>/dev/null && fail "the program did not end"
	wait "$pid"
	status=$?
	[ "$status" -eq 0 ] || fail "exit status $status"
}

# The words tesseract reads in a region of the screen, one a line as "x y word" in screen pixels.
# The region is enlarged three times first: menu-sized text reads reliably that way.
screen_words() {
	local shot=$1 geometry=$2 left=${2#*+}
	local top=${left#*+}
	left=${left%%+*}
	convert "$shot" -crop "$geometry" +repage -resize 300% -colorspace Gray "$work/ocr.png" || return 1
	# One thread: tesseract's threads spin against each other on a busy machine (25 s instead of 0.5 s).
	OMP_THREAD_LIMIT=1 tesseract "$work/ocr.png" "$work/ocr" -l eng tsv >/dev/null 2>&1 || return 1
	awk -F'\t' -v l="$left" -v t="$top" 'NR > 1 && $12 != "" && $11 > 40 {
		printf "%d %d %s\n", l + ($7 + $9 / 2) / 3, t + ($8 + $10 / 2) / 3, $12 }' "$work/ocr.tsv"
}
