# Steps of the real-program tests that work the main window's menus and cells, sourced in place of
# real_program.sh (which it brings along): the windows on the screen, the program started on a
# file, a menu opened from its title and an item taken, a cell copied to the clipboard.
. "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"

# Visible windows as "id x y width height name", one a line; the 1x1 helpers and the root left out.
# One xdotool for all of them (geometries, then names, in the same order): a process a window made
# every look take seconds on a busy machine.
windows() {
	xdotool search --onlyvisible --name "" getwindowgeometry --shell %@ getwindowname %@ 2>/dev/null | awk '
		{ line[NR] = $0 }
		END {
			i = 1
			while (line[i] ~ /^WINDOW=/ && line[i + 5] ~ /^SCREEN=/) {
				n++
				for (k = 0; k < 5; k++) { split(line[i + k], kv, "="); v[n, k] = kv[2] }
				i += 6
			}
			if (NR - i + 1 != n) exit # a window went while it was read: no answer this time
			for (j = 1; j <= n; j++)
				if (v[j, 3] > 1 && v[j, 3] < 1280) {
					name = line[i + j - 1]
					print v[j, 0], v[j, 1], v[j, 2], v[j, 3], v[j, 4] (name == "" ? "" : " " name)
				}
		}'
}
# The open menu: a window without a name (our popups carry none); empty when there is none.
popup() { windows | awk 'NF == 5' | tail -n 1; }
popup_count() { windows | awk 'NF == 5' | wc -l; }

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

stop() {
	kill "$pid" 2>/dev/null
	wait "$pid" 2>/dev/null
	pid=
}

# Menu titles along the bar, by their place on the screen.
titles=(File:22 Edit:63 Image:112 Tools:166 Applications:239 Help:325)
title_x() { for t in "${titles[@]}"; do [ "${t%%:*}" = "$1" ] && echo "${t##*:}"; done; }

menu_open() { m=$(popup) && [ -n "$m" ]; }
menu_closed() { [ -z "$(popup)" ]; }
popups_are() { [ "$(popup_count)" -eq "$1" ]; }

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
# chooser has gone. Real key presses (GTK takes no sent ones), so the chooser gets the keyboard
# first. One Return at a time, each once the chooser has shown the step before: a key sent while
# the chooser is still busy with the last one can be lost on a loaded machine; a Return that shows
# nothing within 30 s was lost and is pressed again.
choose_path() {
	local chooser=$1 path=$2 step area last
	focus_window "$chooser" || fail "the chooser did not get the keyboard"
	xdotool type --delay 20 "$path"
	eval "$(xdotool getwindowgeometry --shell "$chooser" 2>/dev/null)"
	area="${WIDTH}x${HEIGHT}+${X}+${Y}"
	settled() { # the same pixels two looks in a row: the typing is all drawn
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
		xdotool key Return
		wait_for 30 moved_on
	done
	wait_gone "$chooser" || fail "the chooser stayed open"
}
