# Steps of the real-program tests that work the main window's menus and cells, sourced in place of
# real_program.sh (which it brings along): the windows on the screen, the program started on a
# file, a menu opened from its title and an item taken, a cell copied to the clipboard.
. "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"

# Visible windows as "id x y width height name", one a line; the 1x1 helpers and the root left out.
# One xdotool for all of them (geometries, then names, in the same order): a process a window made
# every look take seconds on a busy machine.
# False, with nothing printed, when a window went while they were read: that list would lack some.
# (Kept in a file, not a variable: the empty names at its end are lines that count.)
windows() {
	xdotool search --onlyvisible --name "" getwindowgeometry --shell %@ getwindowname %@ \
		>"$work/windows.txt" 2>"$work/xdotool_errors.txt"
	grep -q "X Error" "$work/xdotool_errors.txt" && return 1
	[ -s "$work/windows.txt" ] || return 0
	awk '
		{ line[NR] = $0 }
		END {
			i = 1
			while (line[i] ~ /^WINDOW=/ && line[i + 5] ~ /^SCREEN=/) {
				n++
				for (k = 0; k < 5; k++) { split(line[i + k], kv, "="); v[n, k] = kv[2] }
				i += 6
			}
			if (NR - i + 1 != n) exit 1 # a window went while it was read: no answer this time
			for (j = 1; j <= n; j++)
				if (v[j, 3] > 1 && v[j, 3] < 1280) {
					name = line[i + j - 1]
					print v[j, 0], v[j, 1], v[j, 2], v[j, 3], v[j, 4] (name == "" ? "" : " " name)
				}
		}' "$work/windows.txt"
}
# The open menu: a window without a name (our popups carry none); empty when there is none, false
# when the windows could not be read.
popup() { local list; list=$(windows) && awk 'NF == 5' <<<"$list" | tail -n 1; }
popup_count() { local list; list=$(windows) && awk 'NF == 5' <<<"$list" | wc -l; }

# Starts the program on `file`, pressing Enter in any prompt before the main window (the missing
# vellumark.ini, the question about column titles) until the window titled `file` is shown and
# drawn (within `seconds`, the step deadline when not given); `main` is that window.
start_on() {
	local file=$1
	start "$work/$file"
	file_shown() { main=$(window_named "^$file - "); }
	answer_until file_shown "${2:-}" || fail "the main window with $file did not appear"
	wait_drawn "$work/main.png" 16 "$main" || fail "the main window with $file was not drawn"
}

# A fresh copy of the program, started on small.csv (two rows) in the work folder, where the
# script then goes on.
start_on_small_sheet() {
	prepare_copy
	cd "$work" || exit 1
	printf 'Name,Place\r\nAnn,Leeds\r\nBob,York\r\n' >small.csv
	start_on small.csv
}

# A fresh copy of the program with the tool bar's clipboard buttons, started on register.csv (titled
# Name, Year, Place; one row) in the work folder, where the script then goes on; the status line
# (at `status_area`) counts the one row.
start_on_register() {
	prepare_copy
	cd "$work" || exit 1
	printf 'CLIPCOPYPASTEBUTTONS=1\r\n' >"$work/prog/include/vellumark.ini"
	printf '"Name","Year","Place"\r\n"Anna Nowak","1799","Radom"\r\n' >register.csv
	start_on register.csv
	status_area=720x24+8+734
	wait_words "$work/status.png" "$status_area" "[records:1]" || fail "the status line reads \"$read_words\""
}

# Ctrl+S in the main window, then waits until register.csv holds `lines` lines; saved.txt is it
# without its carriage returns.
save_register() {
	keyboard_to "$main"
	xdotool key ctrl+s
	register_lines() { [ "$(tr -d '\r' <register.csv | wc -l)" -eq "$1" ]; }
	wait_for "$gui_deadline" register_lines "$1" || fail "register.csv holds $(wc -l <register.csv) lines after Ctrl+S, not $1"
	tr -d '\r' <register.csv >saved.txt
}

# The tool bar: Open, Save, Print, Append, Insert, Delete, copy the row, paste to the row.
click_paste_to_row() { xdotool mousemove 269 432 click 1; }
# The clip-paste window is opened again each time it reads the clipboard anew (a mode chosen,
# Smart Paste switched), and may stand elsewhere then: `dialog` and its place (dx, dy, dw, dh) are
# looked up at each look.
dialog_at() {
	dialog=$(window_named "^Special Paste from clipboard$") || return 1
	drawn "$work/dialog.png" 16 "$dialog" || return 1
	eval "$(xdotool getwindowgeometry --shell "$dialog")"
	dx=$X dy=$Y dw=$WIDTH dh=$HEIGHT
}
# Its preview grid: 15 from the sides, 70 from the top, 60 from the bottom.
preview_holds() { region_holds "$((dw - 30))x$((dh - 130))+$((dx + 15))+$((dy + 70))" "$@"; }
# Its Paste: 100 x 26, 10 from the right and the bottom.
paste_button() { xdotool mousemove $((dx + dw - 60)) $((dy + dh - 23)) click 1; }

stop() {
	kill "$pid" 2>/dev/null
	wait "$pid" 2>/dev/null
	pid=
	[ -n "${serving:-}" ] && kill "$serving" 2>/dev/null
	serving=
}

# Menu titles along the bar, by their place on the screen.
titles=(File:22 Edit:63 Image:112 Tools:166 Applications:239 Help:325)
title_x() { for t in "${titles[@]}"; do [ "${t%%:*}" = "$1" ] && echo "${t##*:}"; done; }

menu_open() { m=$(popup) && [ -n "$m" ]; }
menu_closed() { local m; m=$(popup) && [ -z "$m" ]; }
popups_are() { local n; n=$(popup_count) && [ "$n" -eq "$1" ]; }

# Clicks a menu title and waits for the menu; sets menu_x, menu_y.
open_menu() {
	local x
	x=$(title_x "$1")
	xdotool mousemove "$x" 12 click 1
	wait_for "$gui_deadline" menu_open || fail "no menu opened on a click on \"$1\" ($(windows | tr '\n' ';'))"
	read -r _ menu_x menu_y _ _ <<<"$m"
}

# Points at item `i` (from 0; all items before it are plain items) of the open menu and waits
# until it is highlighted; sets item_x, item_y.
point_item() {
	item_y=$((menu_y + 2 + 22 * $1 + 11)) item_x=$((menu_x + 40))
	local row="100x16+$((menu_x + 4))+$((item_y - 8))" before
	before=$(screen_print "$row")
	xdotool mousemove "$item_x" $((item_y - 4)) mousemove "$item_x" "$item_y"
	wait_screen_change "$row" "$before" >/dev/null || fail "item $1 of the menu at $menu_x,$menu_y was not highlighted"
}
# Clicks item `i` of the open menu once it is highlighted, and waits for the menu to close.
click_item() {
	point_item "$1"
	xdotool click 1
	wait_for "$gui_deadline" menu_closed || fail "the menu stayed open after a click on item $1"
}

# File > New Document From Template > the first template of the third item's submenu (with one
# template the program may take it at once); true once the main window's title names the
# template's "Test". When false, `template_error` says which step failed.
has_template() { xdotool getwindowname "$main" 2>/dev/null | grep -q "Test"; }
new_from_template() {
	submenu_or_template() { popups_are 2 || has_template; }
	open_menu File
	point_item 2
	wait_for "$gui_deadline" submenu_or_template ||
		{ template_error="no submenu of templates ($(windows | tr '\n' ';'))"; return 1; }
	if ! has_template; then
		# The submenu stands right of the menu.
		read -r _ sx sy _ _ <<<"$(windows | awk 'NF == 5' | sort -k2 -n | tail -n 1)"
		xdotool mousemove $((sx + 40)) $((sy + 2 + 11)) click 1
	fi
	wait_for "$gui_deadline" menu_closed || { template_error="the menu stayed open"; return 1; }
	wait_for "$gui_deadline" has_template ||
		{ template_error="no worksheet from the template: title $(xdotool getwindowname "$main")"; return 1; }
}

# The colour of the screen at `x y`, as "#RRGGBB".
pixel() { import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 { print $3 }'; }

# Cells of the small worksheet on the screen.
ann="89 483"; leeds="209 483"; bob="89 509"
# Copies the cell at `x y` (Edit > "Copy cell contents") and waits for the clipboard to hold `text`.
# The program takes the click on the cell before the one on the menu title, in the order the
# server sends them: no wait between the two.
copy_cell() {
	xdotool mousemove $1 click 1
	open_menu Edit
	click_item 0 # Copy cell contents
	wait_clipboard "$2" || fail "the copy of the cell at $1 gave \"$(clipboard)\", not \"$2\""
}

# Image > "Select Image Folder" with `folder` typed into the chooser; waits until the image list
# has filled.
choose_image_folder() {
	local list_area=180x60+0+150 before
	before=$(screen_print "$list_area")
	open_menu Image
	click_item 0
	chooser=$(wait_window "^Select Image Folder$") || fail "no folder chooser"
	# The first Return opens the typed folder, the second chooses it.
	choose_path "$chooser" "$1"
	wait_screen_change "$list_area" "$before" >/dev/null || fail "the image list did not fill"
}

# Types `path` into the file or folder chooser window `chooser` and presses Return until the
# chooser has gone. Real key presses (GTK takes no sent ones), each batch sent while the chooser has
# the keyboard. The first Return only once the name field is known to hold the path whole (its
# copy read back, see chooser_holds): a key that goes astray on a loaded machine would otherwise
# leave a path that brings a box instead of the choice, and every later Return would go to that
# box's owner. A Return that shows nothing within 30 s is pressed again; a folder opened by the
# first Return is chosen by the next.
choose_path() {
	local chooser=$1 path=$2 step area last try
	for try in 1 2 3 4 5; do
		keyboard_to "$chooser"
		# Typing replaces the whole field.
		xdotool key ctrl+a
		xdotool type --delay 20 "$path"
		chooser_holds "$chooser" "$path" && break
		echo "choose_path: try $try: the name field held \"$field\", not \"$path\"; typing it again" >&2
		[ "$try" -lt 5 ] || fail "the chooser's name field did not take \"$path\" in five tries"
	done
	eval "$(xdotool getwindowgeometry --shell "$chooser" 2>/dev/null)"
	area="${WIDTH}x${HEIGHT}+${X}+${Y}"
	settled() { # the same pixels two looks in a row: the step before is all drawn
		local now
		now=$(screen_print "$area")
		[ "$now" = "$last" ] && return 0
		last=$now
		return 1
	}
	moved_on() { window_gone "$chooser" || [ "$(screen_print "$area")" != "$last" ]; }
	for step in 1 2 3 4; do
		window_gone "$chooser" && break
		last=
		wait_for "$gui_deadline" settled || break
		chooser_box_check "$chooser"
		keyboard_to "$chooser"
		xdotool key Return
		wait_for 30 moved_on
	done
	wait_gone "$chooser" || { chooser_box_check "$chooser"; fail "the chooser stayed open"; }
}

# Gives window `id` the keyboard unless it has it.
keyboard_to() { focused "$1" || focus_window "$1" || fail "window $1 did not get the keyboard"; }

# Whether the name field of `chooser` holds `text`: the field is selected and copied (Ctrl+A,
# Ctrl+C) over a mark that xclip put on the clipboard, and the copy is read once it has replaced
# the mark; `field` is what it held. Keys are taken in order, so that copy shows every key typed before it.
chooser_holds() {
	local chooser=$1 text=$2 mark
	mark="choose_path mark $RANDOM$RANDOM"
	printf '%s' "$mark" | xclip -selection clipboard -i
	wait_clipboard "$mark" || fail "xclip did not take the clipboard"
	keyboard_to "$chooser"
	xdotool key ctrl+a ctrl+c
	copied() { field=$(clipboard) && [ "$field" != "$mark" ]; }
	wait_for "$gui_deadline" copied || fail "the chooser's name field was not copied"
	[ "$field" = "$text" ]
}

# Stops the test when a box stands over `chooser` (a refusal or a question it asked): a Return
# of ours would answer it blind. Its picture is left in chooser_box.png.
chooser_box_check() {
	local w
	for w in $(visible_windows); do
		[ "$w" = "$1" ] || [ "$w" = "${main:-none}" ] && continue
		# A box has a title and an owner; a tool tip or a menu has no title.
		[ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
		xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id" || continue
		window_shot "$w" "$work/chooser_box.png"
		fail "the chooser opened a box (chooser_box.png) over the path \"${field:-}\""
	done
}

# Whether the newest question window (left in `box`, its screenshot in box.png) reads all the
# words given on the screen.
box_says() {
	local x y w h
	box=$(question_window) || return 1
	read -r _ x y w h _ <<<"$(windows | awk -v id="$box" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" "$@"
}
# Waits for the box that reads the words given and closes it with Return; the program goes on.
# A window that goes as it is read was not the box: a job's progress window, closing where the box
# that follows it then stands, shows the box's words in its place.
close_box() {
	local end=$((SECONDS + gui_deadline))
	while :; do
		wait_for "$gui_deadline" box_says "$@" || fail "no box read \"$*\": ${read_words:-}"
		takes_keys "$box" && break
		window_gone "$box" && [ "$SECONDS" -lt "$end" ] || fail "the box did not get the keyboard"
	done
	xdotool key Return 2>/dev/null
	wait_gone "$box" || fail "the box stayed open"
	ended && fail "the program ended: $(tail -n 5 "$work/err.txt")"
}

# A census sheet of a million and two rows (about 60 MB) in `file`: Ann of Leeds and Bob of York,
# then Surname0 to Surname999999.
write_million_rows() {
	awk 'BEGIN {
		printf "Name,Place,Year,Notes\r\nAnn,Leeds,1851,first\r\nBob,York,1852,second\r\n"
		for(i = 0; i < 1000000; i++)
			printf "Surname%d,Place%d,%d,note number %d of the census\r\n", i, i % 97, 1800 + i % 200, i
	}' >"$1"
}

# The memory-limit tests' needs: the program given (a Release build's, as a sanitizer build cannot
# run under a limit) and prlimit; the test ends with a word on what is missing.
limit_tools_present() {
	[ -x "$program" ] || { echo "no program at $program (make release builds it)"; exit 1; }
	command -v prlimit >/dev/null || { echo "prlimit (util-linux) is missing"; exit 1; }
}
# Limits the program's address space (prlimit, as ulimit -v does at the start) to what it holds
# now and `room` bytes more.
limit_room_to() {
	local vm
	vm=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
	[ -n "$vm" ] || fail "the program's size could not be read"
	prlimit --pid "$pid" --as="$((vm * 1024 + $1)):" || fail "the limit could not be set"
}

# The tip that the pointer resting at `x y` brings up: its words in `tip_words`; false when none
# comes. The pointer first goes to `away_x away_y` (600 400 when not given), where no tip shows,
# so that a tip shown before goes.
tip_at() {
	xdotool mousemove "${3:-600}" "${4:-400}"
	wait_for "$gui_deadline" no_tip || return 1
	xdotool mousemove "$1" "$2"
	wait_for "$gui_deadline" tip_read
}
# Whether a tip is on the screen with words drawn in it (a tip just mapped may still be blank).
tip_read() {
	tip_shown || return 1
	tip_words=" $(screen_words "$work/tip.png" "$tip_geometry" | awk '{ print $3 }' | tr '\n' ' ') "
	[ -n "${tip_words// /}" ]
}
# A tip is a window with no name, lower than 60 px, other than the main window.
tip_window() { local list; list=$(windows) && awk -v main="$main" '$1 != main && NF == 5 && $5 < 60' <<<"$list" | tail -n 1; }
no_tip() { local t; t=$(tip_window) && [ -z "$t" ]; }
tip_shown() {
	local t x y w h
	t=$(tip_window) && [ -n "$t" ] || return 1
	read -r _ x y w h <<<"$t"
	# Inside its frame: tesseract reads no word hemmed in by a line.
	tip_geometry="$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))"
	import -window root "$work/tip.png" 2>/dev/null
}
# Whether the words of the last tip hold each piece given (alone or inside a longer word).
tip_holds() {
	local piece
	for piece in "$@"; do
		case "$tip_words" in *"$piece"*) ;; *) return 1 ;; esac
	done
}

# The screen position of the word `word` within `geometry`, as "x y"; false when it is not read.
word_at() {
	local at
	import -window root "$work/screen.png" 2>/dev/null || return 1
	at=$(screen_words "$work/screen.png" "$2" | awk -v w="$1" '$3 == w { print $1, $2; exit }')
	[ -n "$at" ] && echo "$at"
}
# Waits until `word` is read within `geometry`, and prints where.
wait_word_at() {
	local end=$((SECONDS + gui_deadline)) at
	until at=$(word_at "$@"); do
		[ "$SECONDS" -lt "$end" ] || return 1
		sleep 0.1
	done
	echo "$at"
}

# Whether the main window (titled as the program) is shown and drawn; `main` is it.
main_up() { main=$(window_named "$title") && [ -n "$main" ] && drawn "$work/main.png" 16 "$main"; }
# Whether window `id` is `width` wide.
width_is() { eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" && [ "${WIDTH:-0}" -eq "$2" ]; }

# The image list's right-click menu and the progress window of its jobs.
# A fingerprint of part `geometry` of a screenshot.
area_print() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum; }
# Clicks the list's row at `x y`, then right-clicks it and takes the menu's item whose middle lies
# `at` pixels below the menu's top; `menu_area` is where the menu stood below the row it opened on
# (whose highlight follows the keyboard's place), `under_print` what the screen showed there before
# it opened.
take_item() {
	local x=$1 y=$2 at=$3 last= now
	xdotool mousemove "$x" "$y" click 1
	# The click shows the row's picture; the screen is settled once two looks agree.
	settled() { now=$(screen_print 1280x1024+0+0); [ "$now" = "$last" ] && return 0; last=$now; return 1; }
	wait_for "$gui_deadline" settled || fail "the screen did not settle after the click at $x,$y"
	import -window root "$work/before_menu.png" 2>/dev/null || fail "no screenshot"
	xdotool click 3
	wait_for "$gui_deadline" menu_open || fail "no menu opened on a right-click at $x,$y"
	read -r _ menu_x menu_y menu_w menu_h <<<"$m"
	menu_area="${menu_w}x$((menu_h - 14))+${menu_x}+$((menu_y + 14))"
	under_print=$(area_print "$work/before_menu.png" "$menu_area")
	local row="100x16+$((menu_x + 4))+$((menu_y + at - 8))" before
	before=$(screen_print "$row")
	xdotool mousemove $((menu_x + 40)) $((menu_y + at - 4)) mousemove $((menu_x + 40)) $((menu_y + at))
	wait_screen_change "$row" "$before" >/dev/null || fail "the item $at px below the menu's top was not highlighted"
	xdotool click 1
}
# "List Zip Images" comes after a separator; "Return to Image Folder" is the first item.
list_zip_images() { take_item "$1" "$2" 20; }
return_to_folder() { take_item "$1" "$2" 13; }
progress_window() { local list; list=$(windows) && awk '$4 == 360 && $5 == 96 { print $1 }' <<<"$list" | grep .; }
# With the program held (SIGSTOP), clicks the Stop of its progress window (80 x 24, 12 from the
# right, 10 from the bottom), which it sees once let go on: the job cannot end before the click is
# seen. Lets it go on; false when no progress window was up. `shown` is that window.
click_stop_held() {
	shown=
	if shown=$(progress_window); then
		eval "$(xdotool getwindowgeometry --shell "$shown")"
		xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 22)) click 1
	fi
	kill -CONT "$pid"
	[ -n "$shown" ]
}

# Starts the copy with no file and answers the questions before its window (the missing
# vellumark.ini) until the main window is drawn; `what` names the session in the failure.
start_session() {
	start
	answer_until main_up || fail "the main window did not appear ($1)"
}
# Closes the main window through `closer` (as a window manager does), answers the questions of the
# quit and waits for the end; `what` names the session in the failure.
end_session() {
	"$1" "$main"
	answer_until ended || fail "$2 did not end"
	wait "$pid"
}
# A first session in English that chooses the image folder `folder` and clicks its first picture;
# quitting through `closer` keeps both for the next start.
keep_image_folder() {
	start_session English
	choose_image_folder "$1"
	focus_window "$main" || fail "the main window did not get the keyboard back"
	xdotool mousemove 47 175 click 1
	end_session "$2" "the first session"
}
# Resizes the main window (at 0,0) to `width` x 760 and waits until the menu bar's row is drawn anew.
resize_to() {
	local before
	before=$(screen_print "600x26+330+0")
	xdotool windowsize "$main" "$1" 760
	wait_for "$gui_deadline" width_is "$main" "$1" || fail "the window did not take the width $1"
	wait_screen_change "600x26+330+0" "$before" >/dev/null
	wait_drawn "$work/main.png" 16 "$main" || fail "the window was not drawn at $1"
}

# The search filter bar's buttons stand at the main window's bottom right: open 5 pixels from the
# right edge, close 530, both 26 square and 1 above the bottom. Sets open_x, close_x, button_y.
filter_buttons() {
	eval "$(xdotool getwindowgeometry --shell "$main")"
	button_y=$((Y + HEIGHT - 1 - 13))
	open_x=$((X + WIDTH - 5 - 13)) close_x=$((X + WIDTH - 530 - 13))
}
# Opens the search filter with its button and types `criterion` and Return into its field.
filter_by() {
	local field before
	filter_buttons
	field="400x20+$((X + WIDTH - 32 - 498 + 40))+$((Y + HEIGHT - 1 - 23))"
	before=$(screen_print "$field")
	xdotool mousemove "$open_x" "$button_y" click 1
	wait_screen_change "$field" "$before" >/dev/null ||
		fail "a click on the search button at $open_x,$button_y showed no criteria field"
	xdotool type --delay 60 "$1"
	xdotool key Return
}
