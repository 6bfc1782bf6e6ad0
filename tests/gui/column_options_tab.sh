#!/usr/bin/env bash
# A Column Options choice left in its open editor takes effect once the user clicks the WorkSheet
# tab, in the real program in a virtual X server: Age hidden with its drop list is gone from the
# sheet's titles at once, a title retyped is the sheet's, and Ctrl+S then writes the sheet and its
# template with the same titles.
# Usage: column_options_tab.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"

prepare_copy
cd "$work" || exit 1
mkdir -p "$work/prog/include/templates"
printf '{\r\nTEMPLATE=notes>>\r\n}\r\n{FIELD=Name>>VISIBLE=1>>WIDTH=90>>}\r\n{FIELD=Age>>VISIBLE=1>>WIDTH=90>>}\r\n{FIELD=Note>>VISIBLE=1>>WIDTH=150>>AUTOCASE=5>>MAXCHARS=5>>}\r\n' \
	>"$work/prog/include/templates/notes.tpl"
# Titles of a master template may be changed in admin mode.
printf 'ADMINMODE=1\r\n' >"$work/prog/include/vellumark.ini"
printf 'Name,Age,Note\r\nAnn,30,AB\r\n' >sheet.csv
start_on sheet.csv

# The tabs, the worksheet's title row and the column control's cells on the screen.
sheet_tab="63 399"
options_tab="188 399"
titles_row=400x26+15+453
age_visible="251 519"
age_drop_button="305 519"
note_title="63 550"

# Reads the worksheet's titles; `read_words` holds them.
titles_read() { reads_words "$work/titles.png" "$titles_row" "$@"; }
no_age() { titles_read Name && case "$read_words" in *" Age "*) return 1 ;; esac; }
options_shown() { reads_words "$work/options.png" 300x26+15+450 Column Title; }

focus_window "$main" || fail "the main window did not get the keyboard"
wait_for "$gui_deadline" titles_read Name Age Note || fail "the sheet's titles read \"$read_words\""

# Age's Column Visible: Return opens its drop list, a click on its button drops the entries and a
# click on "Hide" chooses; the list's editor is still open when the WorkSheet tab is clicked.
xdotool mousemove $options_tab click 1
wait_for "$gui_deadline" options_shown || fail "the Column Options tab did not show: \"$read_words\""
xdotool mousemove $age_visible click 1
xdotool key Return
xdotool mousemove $age_drop_button click 1
wait_for "$gui_deadline" menu_open || fail "the Column Visible entries did not drop"
read -r _ list_x list_y _ _ <<<"$m"
xdotool mousemove $((list_x + 20)) $((list_y + 10)) click 1
wait_for "$gui_deadline" menu_closed || fail "the dropped entries stayed open"
xdotool mousemove $sheet_tab click 1
wait_for "$gui_deadline" no_age || fail "Age is still shown on the WorkSheet tab: \"$read_words\""

# Note's title: Return and "Remark" typed after it, left in the editor.
xdotool mousemove $options_tab click 1
wait_for "$gui_deadline" options_shown || fail "the Column Options tab did not show again: \"$read_words\""
xdotool mousemove $note_title click 1
xdotool key Return
xdotool type --delay 60 Remark
xdotool mousemove $sheet_tab click 1
wait_for "$gui_deadline" titles_read Name NoteRemark || fail "the sheet's titles read \"$read_words\", not NoteRemark"

# A master template's title changed, the sheet is a new one: Ctrl+S asks for its name.
focus_window "$main" || fail "the main window did not get the keyboard"
xdotool key ctrl+s
chooser=$(wait_window "^Save As csv file$") || fail "Ctrl+S asked for no file name"
choose_path "$chooser" "$work/notes.csv"
saved() { head -n 1 "$work/notes.csv" 2>/dev/null | grep -q '^"Name","Age","NoteRemark"'; }
wait_for "$gui_deadline" saved || fail "Ctrl+S wrote $(head -n 1 "$work/notes.csv" 2>/dev/null)"
template="$work/prog/include/tmp/notes.tpl"
matches() { grep -q 'FIELD=NoteRemark' "$template" && ! grep -q 'FIELD=Note>' "$template"; }
wait_for "$gui_deadline" matches || fail "the template Ctrl+S wrote does not match the sheet: $(tr '\r\n' '  ' <"$template")"
stop
echo "ok"
