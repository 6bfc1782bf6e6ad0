#!/usr/bin/env bash
# Settings files and a worksheet whose names lead (through a link) to a FIFO or a socket, in the
# real program in a virtual X server: the program neither hangs on them nor puts a file in their
# place, and says that the file is not a regular file — lang.ini and vellumark.ini at the start
# (each once, and no word of a missing file), user.ini at Quit (once, saying that this session's
# settings were not saved), the sheet at Ctrl+S.
# Usage: not_regular_targets.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
. "$(dirname "$0")/real_menus.sh"

# Makes a FIFO or a socket at `path`.
make_special() {
	case $1 in
	fifo) mkfifo "$2" ;;
	socket) python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$2" ;;
	esac
}
is_special() {
	case $1 in
	fifo) [ -p "$2" ] ;;
	socket) [ -S "$2" ] ;;
	esac
}

# Whether question window `id` reads all the words given on the screen.
box_reads() {
	local id=$1 x y w h
	shift
	read -r _ x y w h _ <<<"$(windows | awk -v id="$id" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" "$@"
}
# Answers the newest question with Enter, counting in `told` those that read all the words given
# (a box just drawn is given a while to read them); false when there is no question.
told=0
answer_one() {
	local w
	w=$(question_window) || return 1
	drawn "$work/question.png" 3 "$w" || return 1
	wait_for 20 box_reads "$w" "$@" && told=$((told + 1))
	echo "${read_words:-}" >>"$work/boxes.txt"
	takes_keys "$w" && xdotool key Return 2>/dev/null
	wait_for 30 window_gone "$w"
	return 0
}
main_up() { main=$(window_named "Vellumark") && [ -n "$main" ] && drawn "$work/main.png" 16 "$main"; }
# Answers the questions of the start (the missing vellumark.ini, the language file) until the main
# window is there.
start_noting() {
	until main_up; do
		[ "$SECONDS" -lt "$1" ] || fail "the main window did not come"
		answer_one "$2" regular file. || sleep 0.1
	done
}

for kind in fifo socket; do
	prepare_copy
	cd "$work" || exit 1
	make_special "$kind" "$work/$kind-lang"
	make_special "$kind" "$work/$kind-user"
	make_special "$kind" "$work/$kind-main"
	mkdir -p prog/include/language
	ln -sfn "$work/$kind-lang" prog/include/language/lang.ini
	ln -sfn "$work/$kind-user" prog/include/user.ini
	ln -sfn "$work/$kind-main" prog/include/vellumark.ini
	start
	told=0
	: >"$work/boxes.txt"
	start_noting $((SECONDS + gui_deadline)) lang.ini
	[ "$told" -eq 1 ] || fail "the start named lang.ini ($kind) $told times: ${read_words:-}"
	[ "$(grep -c "vellumark.ini" "$work/boxes.txt")" -eq 1 ] ||
		fail "the start did not name vellumark.ini ($kind) once: $(tr '\n' '|' <"$work/boxes.txt")"
	[ "$(grep -c . "$work/boxes.txt")" -eq 2 ] && ! grep -q "missing" "$work/boxes.txt" ||
		fail "the start showed other boxes ($kind): $(tr '\n' '|' <"$work/boxes.txt")"
	is_special "$kind" "$work/$kind-main" && [ -L prog/include/vellumark.ini ] ||
		fail "the start replaced the $kind of vellumark.ini"
	is_special "$kind" "$work/$kind-lang" && [ -L prog/include/language/lang.ini ] ||
		fail "the start replaced the $kind of lang.ini"
	# Quit through the close box: user.ini is named, and the program ends.
	"$closer" "$main"
	told=0
	end=$((SECONDS + gui_deadline))
	until ended; do
		[ "$SECONDS" -lt "$end" ] || fail "the program did not end"
		answer_one user.ini regular file. session saved. || sleep 0.1
	done
	wait_end
	[ "$told" -eq 1 ] || fail "Quit did not say once that user.ini ($kind) kept this session's settings unsaved: $(tr '\n' '|' <"$work/boxes.txt")"
	is_special "$kind" "$work/$kind-user" && [ -L prog/include/user.ini ] || fail "Quit replaced the $kind of user.ini"
	is_special "$kind" "$work/$kind-lang" || fail "Quit replaced the $kind of lang.ini"
done

# Ctrl+S onto a sheet whose file was swapped for a link to a FIFO while it was open.
prepare_copy
cd "$work" || exit 1
printf 'Name,Place\r\nAnn,\r\nBob,York\r\n' >sheet.csv
start_on sheet.csv
mkfifo "$work/pipe"
ln -sfn "$work/pipe" sheet.csv
xdotool mousemove $leeds click 1
xdotool type --delay 60 Leeds
focus_window "$main" || fail "the main window did not get the keyboard"
xdotool key ctrl+s
told=0
sheet_told() { answer_one sheet.csv regular file. && [ "$told" -eq 1 ]; }
wait_for "$gui_deadline" sheet_told || fail "Ctrl+S did not say that sheet.csv is not a regular file: ${read_words:-}"
[ -p "$work/pipe" ] && [ -L sheet.csv ] || fail "Ctrl+S replaced the FIFO"
# The program goes on: the sheet is still there to be saved elsewhere.
main_up || fail "the main window went"
stop
[ -p "$work/pipe" ] || fail "the FIFO went"
echo "ok"
