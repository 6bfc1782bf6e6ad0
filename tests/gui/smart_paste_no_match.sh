#!/usr/bin/env bash
# Smart Paste of a result list that has no title line, in the real program under a virtual X
# server: a register sheet titled Name, Year, Place; the clipboard (xclip) holding 51 result lines;
# the tool bar's paste, the filter resultlist2rows chosen from the window's drop list, then Paste.
# A box says that no column is titled like the first line and nothing was pasted; the window stays
# open and the sheet keeps its one row. With Smart Paste turned off the same Paste puts in all 51
# rows by position, and Ctrl+S writes them.
# Usage: smart_paste_no_match.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
start_on_register
{
	printf 'J\xc3\xb3zef \xc5\x81ukasiewicz\t1800\t\xc5\x81\xc3\xb3d\xc5\xba\tImage\tTranscript\tVIEW\n'
	for i in $(seq 1 50); do printf 'Person %d\t%d\tRadom\tImage\tTranscript\tVIEW\n' "$i" $((1800 + i)); done
} >list.txt

serve_clipboard list.txt || fail "xclip did not take the clipboard"

click_paste_to_row
# Whether the window's drop list (280 x 26, 15 from the left, 35 down; read with the label beside
# it, which tesseract needs to read the entry) shows `mode`, its title line (15 from the sides, 10
# down) holds `header` ("-": not looked at), and its preview grid the words that follow.
shows_rows() {
	local mode=$1 header=$2
	shift 2
	dialog_at || return 1
	region_holds "450x26+$((dx + 15))+$((dy + 35))" "$mode" || return 1
	[ "$header" = - ] || region_holds "$((dw - 30))x26+$((dx + 15))+$((dy + 10))" "$header" || return 1
	preview_holds "$@"
}
wait_for "$gui_deadline" dialog_at || fail "no clip-paste window after a click on the tool bar's paste"

# The drop list dropped, the filter chosen by its name.
xdotool mousemove $((dx + 150)) $((dy + 48)) click 1
wait_for "$gui_deadline" menu_open || fail "the drop list's entries did not drop"
read -r _ list_x list_y list_w list_h <<<"$m"
at=$(wait_word_at resultlist2rows "${list_w}x${list_h}+${list_x}+${list_y}") ||
	fail "the dropped entries do not read resultlist2rows"
xdotool mousemove ${at% *} ${at#* } click 1
wait_for "$gui_deadline" menu_closed || fail "the dropped entries stayed open"
wait_for "$gui_deadline" shows_rows resultlist2rows - Person Radom ||
	fail "the clip-paste window reads \"$read_words\", not the filter and its rows"

# Paste: the box, and nothing pasted.
paste_button
close_box No column titled nothing pasted.
window_visible "$dialog" || fail "the clip-paste window closed after a paste that put nothing in"
wait_words "$work/status.png" "$status_area" "[records:1]" || fail "after the refused paste the status line reads \"$read_words\""

# Smart Paste (160 x 26, 230 from the left, 10 from the bottom) turned off: the rows go in by
# position (the preview then shows them in one column) and the window closes.
# No window manager runs here to keep the window above the main window as a desktop's does
# (`vellumark` puts the main window back on top when the box closes, and the switch opens the
# window anew): it is raised by hand before it is clicked.
xdotool windowraise "$dialog"
wait_for "$gui_deadline" shows_rows resultlist2rows - Person Radom || fail "the raised window reads \"$read_words\""
xdotool mousemove $((dx + 240)) $((dy + dh - 23)) click 1
raised_shows_rows() { dialog_at && xdotool windowraise "$dialog" 2>/dev/null && shows_rows "$@"; }
wait_for "$gui_deadline" raised_shows_rows resultlist2rows OFF Person ||
	fail "after Smart Paste was turned off the window reads \"$read_words\""
paste_button
wait_gone "$dialog" || fail "the clip-paste window stayed open after the paste by position"
wait_words "$work/status.png" "$status_area" "[records:52]" || fail "after the paste the status line reads \"$read_words\""

save_register 53
grep -q '"Person 50","1850","Radom"' register.csv || fail "register.csv lacks the 50th person: $(sed -n '52p' register.csv)"
grep -q "\"J$(printf '\xc3\xb3')zef $(printf '\xc5\x81')ukasiewicz\",\"1800\"" register.csv ||
	fail "register.csv lacks the first line's person: $(sed -n '3p' register.csv)"

stop
echo "ok"
