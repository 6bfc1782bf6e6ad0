#!/usr/bin/env bash
# TextPad files whose lines end with a lone CR (an old Macintosh file) and with LF, CR LF and a lone
# CR mixed, in the real program in a virtual X server: the first opened from the command line, the
# second from File > Open Text File; each typed into on one line and saved with File > Save over
# itself. Every other line and every line end comes back byte for byte.
# Usage: textpad_line_ends.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
printf 'Name: Ann\rBorn: 1850\rDied: 1920\r' >mac.txt
printf 'first\nb\r\nc\rd\nlast\n' >mixed.txt

start "$work/mac.txt"
# The first start asks about the missing vellumark.ini: Enter answers it.
answer_until main_shown || fail "the main window did not appear"
main=$(window_named "$title") || fail "the main window did not appear"
wait_drawn "$work/main.png" 16 "$main" || fail "the main window was not drawn"
focus_window "$main" || fail "the main window did not get the keyboard"

# Types `text` at the end of line `line` (from 0) of the TextPad: a click into its page, the caret
# to the start, down and to the line's end.
type_on_line() {
	local line=$1 text=$2 i
	xdotool mousemove --window "$main" 500 680 click 1
	xdotool key ctrl+Home
	for ((i = 0; i < line; i++)); do xdotool key Down; done
	xdotool key End
	xdotool type --delay 40 "$text"
}
# File > Save over `file`: the chooser proposes the file's own path, Return takes it and the
# question whether to replace the file is answered with Yes (Enter), until the file's bytes change.
save_over() {
	local file=$1 before
	before=$(od -An -tx1 <"$file")
	open_menu File
	xdotool key s # Save
	chooser=$(wait_window "^Save as") || fail "no Save as chooser"
	chooser_holds "$chooser" "$file" || fail "the chooser proposes \"$field\", not $file"
	keyboard_to "$chooser"
	xdotool key Return
	changed() { [ "$(od -An -tx1 <"$file")" != "$before" ]; }
	answer_until changed || fail "$file was not saved"
	wait_gone "$chooser" || fail "the chooser stayed open"
}
# Whether `file` holds the bytes printf makes of `format`.
holds() { [ "$(od -An -tx1 <"$1")" = "$(printf "$2" | od -An -tx1)" ]; }

type_on_line 1 " at sea"
save_over mac.txt
holds mac.txt 'Name: Ann\rBorn: 1850 at sea\rDied: 1920\r' || fail "mac.txt holds $(od -c mac.txt)"

open_menu File
xdotool key o # Open Text File
chooser=$(wait_window "^Open") || fail "no Open chooser"
choose_path "$chooser" "$work/mixed.txt"
type_on_line 0 " line"
save_over mixed.txt
holds mixed.txt 'first line\nb\r\nc\rd\nlast\n' || fail "mixed.txt holds $(od -c mixed.txt)"
stop
echo "ok"
