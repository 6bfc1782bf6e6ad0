# Shared steps of the tests that run a real program under a virtual X server, sourced by them.
# The caller sets `work` (a scratch folder) and `program` (the executable) before `prepare_copy`.
# Every step waits for what it checks (a window shown, a dialog gone, the screen changed, the
# clipboard's text) by polling against a deadline: a busy machine makes each step
# slow, never wrong.

# Each test runs under an X server of its own: sourced without one, this starts the calling script
# again (with its arguments) under xvfb_run.sh.
if [ -z "${DISPLAY:-}" ] || [ "${VM_GUI_INNER:-}" != 1 ]; then
	exec env VM_GUI_INNER=1 "$(dirname "$0")/xvfb_run.sh" -s "${VM_GUI_SCREEN:-"-screen 0 1280x1024x24"}" "$0" "$@"
fi

# Seconds a step may take before the test fails: a sanitizer build starting on a loaded machine
# took over a minute to show its window.
gui_deadline=180

# wait_for <seconds> <command...>: runs the command until it succeeds; false once the seconds
# have passed without success.
wait_for() {
	local end=$((SECONDS + $1))
	shift
	until "$@"; do
		[ "$SECONDS" -lt "$end" ] || return 1
		sleep 0.1
	done
}

# The main window's title, and whether it is on the screen.
title="Vellumark 2.7.2"
main_shown() { xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; }

# The first visible window whose name matches the regular expression, printed; false when none.
window_named() {
	local w
	w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
	[ -n "$w" ] && echo "$w"
}
# Prints the first visible window whose name matches, once there is one; false at the deadline.
wait_window() {
	local end=$((SECONDS + gui_deadline))
	until window_named "$1"; do
		[ "$SECONDS" -lt "$end" ] || return 1
		sleep 0.1
	done
}
# The visible windows, one id a line; false when no whole list could be had. xdotool stops with
# BadWindow when a window goes while it walks the tree (a menu closing, another client's window),
# and the list it printed until then lacks windows that are still there: such a list is no answer,
# and it is asked again.
# (Finding no window at all is a whole list: xdotool then fails without an X error.)
visible_windows() {
	local list try err=$work/xdotool_errors.txt
	for try in 1 2 3 4 5; do
		list=$(xdotool search --onlyvisible --name "" 2>"$err")
		if ! grep -q "X Error" "$err" 2>/dev/null; then
			[ -z "$list" ] || printf '%s\n' "$list"
			return 0
		fi
	done
	return 1
}
# Whether window `id` is on the screen, and whether it has left it: each only on a whole list, so
# that a window a list missed is never taken for one that closed.
window_visible() { local list; list=$(visible_windows) && grep -qx "$1" <<<"$list"; }
window_gone() { local list; list=$(visible_windows) && ! grep -qx "$1" <<<"$list"; }
# Waits until window `id` has left the screen.
wait_gone() { wait_for "$gui_deadline" window_gone "$1"; }

# Gives window `id` the keyboard and waits until it has it (there is no window manager to do it).
focus_window() {
	xdotool windowfocus "$1" 2>/dev/null
	wait_for "$gui_deadline" focused "$1"
}
focused() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

# A fingerprint of the pixels of part `geometry` (WxH+X+Y) of the screen.
screen_print() { import -window root -crop "$1" +repage rgb:- 2>/dev/null | md5sum; }
# Waits until part `geometry` of the screen differs from fingerprint `before` (a highlight, a
# popup, a redrawn list); prints the new fingerprint.
wait_screen_change() {
	local geometry=$1 before=$2 now end=$((SECONDS + gui_deadline))
	while now=$(screen_print "$geometry") && [ "$now" = "$before" ]; do
		[ "$SECONDS" -lt "$end" ] || return 1
		sleep 0.1
	done
	echo "$now"
}

# Saves a screenshot of window `id` (the root when empty) to `file`; false when the window is not
# on the screen. The window's part is cut from a picture of the root: given a window that has just
# closed (a question answered, a program ending), `import -window <id>` asks for a click on a
# window instead, with the X server grabbed, which stalls every client of the display (the
# program under test among them) until the test is killed.
window_shot() {
	local id=${1:-root} file=$2 geometry
	if [ "$id" = root ]; then
		import -window root "$file" 2>/dev/null
		return
	fi
	geometry=$(xwininfo -id "$id" 2>/dev/null | awk -F: '
		{ gsub(/^ +| +$/, "", $2) }
		/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
		/^ *Width/ { w = $2 } /^ *Height/ { h = $2 } /Border width/ { b = $2 }
		/Map State/ { viewable = $2 == "IsViewable" }
		END { if(viewable && w > 0 && h > 0) printf "%dx%d%+d%+d", w, h, x + b, y + b }')
	[ -n "$geometry" ] || return 1
	import -window root -crop "$geometry" +repage "$file" 2>/dev/null
}

# Whether a screenshot of window `id` (the root when empty) saved to `file` shows at least `n`
# colours: the window has been drawn.
drawn() {
	local file=$1 n=$2 id=${3:-root} colours
	window_shot "$id" "$file" || return 1
	colours=$(identify -format %k "$file" 2>/dev/null)
	[ "${colours:-0}" -ge "$n" ]
}
# Waits until window `id` (the root when empty) shows at least `n` colours; its last screenshot
# stays in `file`.
wait_drawn() { wait_for "$gui_deadline" drawn "$1" "$2" "${3:-}"; }

# The clipboard's text as another X client (xclip) reads it.
clipboard() { timeout 20 xclip -selection clipboard -o 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
# Waits until the clipboard holds `text`: its owner has changed and serves the new copy.
wait_clipboard() { wait_for "$gui_deadline" clipboard_is "$1"; }
# Serves the text of `file` on the clipboard from xclip (another X client) until the test stops or
# fails (`serving` is its process); true once the clipboard reads the file's first line.
serve_clipboard() {
	local first
	first=$(head -n 1 "$1")
	xclip -quiet -selection clipboard -i <"$1" >/dev/null 2>&1 &
	serving=$!
	clipboard_begins() { [ "$(clipboard | head -n 1)" = "$first" ]; }
	wait_for "$gui_deadline" clipboard_begins
}

# A fresh copy of the program folder in $work/prog; `exe` is the copy's executable. The
# executable, which no test writes, is a hard link where the file system allows it: a copy of the
# sanitizer build in each of the hundred test folders filled the disk of a CI machine.
prepare_copy() {
	rm -rf "$work"
	mkdir -p "$work/prog"
	ln "$program" "$work/prog/" 2>/dev/null || cp "$program" "$work/prog/"
	cp -r "$(dirname "$program")/include" "$work/prog/include"
	exe="$work/prog/$(basename "$program")"
}

# Stops with `message`, the screen as it was (fail.png) and the program's errors.
fail() {
	echo "$1"
	import -window root "$work/fail.png" 2>/dev/null
	tail -n 20 "$work/err.txt" 2>/dev/null
	[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
	[ -n "${serving:-}" ] && kill "$serving" 2>/dev/null
	exit 1
}

# Starts the copy with the given arguments; `pid` is its process.
start() {
	"$exe" "$@" >"$work/out.txt" 2>"$work/err.txt" &
	pid=$!
	main=
}

# The newest visible question: a window that is transient for another one (a prompt has an
# owner; the main window and the "Loading preferences" progress have none), never `main`.
question_window() {
	local w list
	list=$(visible_windows) || return 1
	for w in $(sort -rn <<<"$list"); do
		[ "$w" = "${main:-none}" ] && continue
		xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id" && { echo "$w"; return 0; }
	done
	return 1
}

# Answers each question with Enter until `done_test` holds; false when it does not by the
# deadline (in seconds, the step deadline when not given). Enter goes only to a question that has
# the keyboard, and once it is drawn: a key pressed anywhere else would reach the window
# underneath (a Return in the worksheet starts or ends an edit). The press repeats only when the
# question is still there long after it: a prompt mapped but not yet taking keys lets one pass.
takes_keys() {
	xdotool windowfocus "$1" 2>/dev/null
	wait_for 20 focused_or_gone "$1" && focused "$1"
}
# A window that never takes the keys (a progress window held on the screen after a save, taken for
# a question) is given up on as soon as it closes.
focused_or_gone() { focused "$1" || window_gone "$1"; }
answer_until() {
	local done_test=$1 end=$((SECONDS + ${2:-$gui_deadline})) w
	until $done_test; do
		[ "$SECONDS" -lt "$end" ] || return 1
		if w=$(question_window) && drawn "$work/question.png" 3 "$w" && takes_keys "$w"; then
			# Into the window that has the keyboard: xdotool with --window would look for the
			# question again for the release, and stop with an error once it has closed.
			xdotool key Return 2>/dev/null
			wait_for 30 window_gone "$w"
		else
			sleep 0.1
		fi
	done
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

wait_end() {
	wait_for "$gui_deadline" ended || fail "the program did not end"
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
# Whether a new screenshot (saved to `shot`) reads every one of the words in `geometry`; the
# words read are left in `read_words`.
reads_words() {
	local shot=$1 geometry=$2 word
	shift 2
	import -window root "$shot" 2>/dev/null || return 1
	read_words=" $(screen_words "$shot" "$geometry" | awk '{ print $3 }' | tr '\n' ' ') "
	for word in "$@"; do
		case "$read_words" in *" $word "*) ;; *) return 1 ;; esac
	done
}
# Waits until part `geometry` of the screen reads all the words (its last screenshot in `shot`).
wait_words() { wait_for "$gui_deadline" reads_words "$@"; }

# Whether a new screenshot reads text in part `geometry` of the screen that holds each piece given,
# a piece standing alone or inside a longer word (a file name inside its caption); the words read
# are left in `read_words`.
region_holds() {
	local geometry=$1 piece
	shift
	import -window root "$work/region.png" 2>/dev/null || return 1
	read_words=" $(screen_words "$work/region.png" "$geometry" | awk '{ print $3 }' | tr '\n' ' ') "
	for piece in "$@"; do
		case "$read_words" in *"$piece"*) ;; *) return 1 ;; esac
	done
}
