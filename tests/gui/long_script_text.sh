#!/usr/bin/env bash
# A template whose condition script holds long texts and a wide call, in the real program under a
# virtual X server: a prompt of 300 letters, a write of 4,765 and a call of 40 arguments. First
# File > New Document From Template chosen from the menu, then a sheet that matches the template
# opened from the command line, which loads the script the other way. Each time a Surname typed
# key by key and left brings the prompt's box, the cell then holds the written text whole, and the
# program goes on.
# Usage: long_script_text.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1

mkdir -p "$work/prog/include/templates" "$work/prog/include/conditions"
printf '{TEMPLATE=register>>AUTHOR=Test}\r\n{FIELD=Surname>>WIDTH=120>>VISIBLE=1>>}\r\n{FIELD=Forename>>WIDTH=120>>VISIBLE=1>>}\r\n' \
	>"$work/prog/include/templates/register.tpl"
prompt_text=$(python3 -c 'print(("check the surname against the register of baptisms " * 6)[:300])')
written=$(python3 -c 'print(("Kowalski " * 600)[:4763] + "40")')
args=$(seq -s ', ' 1 40)
cat >"$work/prog/include/conditions/register.vmc" <<EOF
wide(...) { return count(argv); }
_Surname()
{
	n = wide($args);
	write("${written:0:4763}" + to_string(n));
	prompt("$prompt_text");
}
EOF

# Whether window `id` reads all the words given on the screen.
box_reads() {
	local id=$1 x y w h
	shift
	read -r _ x y w h _ <<<"$(windows | awk -v id="$id" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" "$@"
}
# The Surname cells of rows 1 and 2 of a sheet of the template.
surname_1="100 483"
surname_2="100 509"

# Types a surname into row 1, leaves it for row 2 and waits for the prompt's box, which must
# read the start of the long text; Return closes it; then the cell holds the written text.
leave_surname() {
	xdotool mousemove $surname_1 click 1
	xdotool type --delay 60 smith
	xdotool mousemove $surname_2 click 1
	box_up() { box=$(question_window) && drawn "$work/question.png" 3 "$box"; }
	wait_for "$gui_deadline" box_up || fail "$1: no box on leaving the Surname cell"
	wait_for 60 box_reads "$box" check the surname against register ||
		fail "$1: the box does not read the prompt: ${read_words:-}"
	takes_keys "$box" || fail "$1: the box did not get the keyboard"
	xdotool key Return 2>/dev/null
	wait_gone "$box" || fail "$1: the box stayed open"
	ended && fail "$1: the program ended"
	# The whole sheet through the clipboard (Edit > Copy ALL worksheet data). The command ends the
	# edit of the Surname cell that the click opened, so the script's box may come first.
	open_menu Edit
	point_item 3
	xdotool click 1
	holds_written() { clipboard | tr -d '\r"' | grep -qxF "$written,"; }
	written_or_box() { holds_written || box_up; }
	wait_for "$gui_deadline" written_or_box || fail "$1: neither the copy nor a box came"
	if ! holds_written; then
		takes_keys "$box" || fail "$1: the second box did not get the keyboard"
		xdotool key Return 2>/dev/null
		wait_gone "$box" || fail "$1: the second box stayed open"
	fi
	wait_for "$gui_deadline" holds_written || fail "$1: no row of the sheet holds the written text: $(clipboard | head -c 300)"
}

start
answer_until main_up || fail "the main window did not appear"

# File > New Document From Template > register.tpl, the only template.
new_from_template || fail "$template_error"
leave_surname "new document from the template"
stop

# A sheet whose titles match the template: opening it loads the script.
printf 'Surname,Forename\r\n,\r\n,\r\n' >register.csv
start_on register.csv
leave_surname "a sheet of the template"
stop
echo "ok"
