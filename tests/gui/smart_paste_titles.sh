#!/usr/bin/env bash
# Smart Paste of a result table whose text begins with a byte-order mark and whose titles the sheet
# only partly has, in the real program under a virtual X server: a register sheet titled Name,
# Year, Place; the clipboard (xclip) holding a table titled name, YEAR and Parish over 51 rows; the
# tool bar's paste, then the window's Paste. Every row goes in with its name and year, a box then
# names Parish as a title no column took, and Ctrl+S writes the names and years with empty places.
# Usage: smart_paste_titles.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_register
{
	printf '\xef\xbb\xbfname\tYEAR\tParish\n'
	printf 'J\xc3\xb3zef \xc5\x81ukasiewicz\t1800\t\xc5\x81\xc3\xb3d\xc5\xba\n'
	for i in $(seq 1 50); do printf 'Person %d\t%d\tRadom\n' "$i" $((1800 + i)); done
} >table.txt

serve_clipboard table.txt || fail "xclip did not take the clipboard"

click_paste_to_row
# The window's preview grid titles its columns by the table's titles and shows the rows.
titles_and_rows() { dialog_at && preview_holds name YEAR Parish Person Radom; }
wait_for "$gui_deadline" titles_and_rows || fail "the clip-paste window reads \"$read_words\", not the table's titles and rows"

# Paste: the rows go in, the window closes, and the box names the title no column took.
paste_button
close_box Parish: column values pasted
wait_gone "$dialog" || fail "the clip-paste window stayed open after the paste"
wait_words "$work/status.png" "$status_area" "[records:52]" || fail "after the paste the status line reads \"$read_words\""

save_register 53
grep -qx '"Anna Nowak","1799","Radom"' saved.txt || fail "register.csv lost its own row: $(sed -n '2p' saved.txt)"
grep -qx "\"J$(printf '\xc3\xb3')zef $(printf '\xc5\x81')ukasiewicz\",\"1800\",\"\"" saved.txt ||
	fail "register.csv lacks the first pasted name and year: $(sed -n '3p' saved.txt)"
grep -qx '"Person 50","1850",""' saved.txt || fail "register.csv lacks the 50th person: $(sed -n '53p' saved.txt)"
[ "$(grep -c '","Radom"$' saved.txt)" -eq 1 ] || fail "register.csv has a Parish value in its Place column"

stop
echo "ok"
