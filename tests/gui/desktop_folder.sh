#!/usr/bin/env bash
# "Create Shortcut" in the Preferences of the real program in a virtual X server, for a user whose
# desktop is in Spanish: the home folder's ~/.config/user-dirs.dirs names "$HOME/Escritorio", and
# the desktop copy of the entry goes there, none to ~/Desktop; the box says a desktop shortcut was
# made. Items are found by the words on the screen.
# Usage: desktop_folder.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
home="$work/home"
mkdir -p "$home/.config" "$home/Escritorio" "$home/Desktop"
printf '# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR="$HOME/Escritorio"\nXDG_DOWNLOAD_DIR="$HOME/Descargas"\n' \
	>"$home/.config/user-dirs.dirs"

# Started as the user's session starts it: its own home, no XDG_CONFIG_HOME.
env -u XDG_CONFIG_HOME HOME="$home" "$exe" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
main=
answer_until main_up || fail "the main window did not appear"

open_menu Tools
read -r _ _ _ mw mh <<<"$m"
at=$(wait_word_at Preferences "${mw}x${mh}+${menu_x}+${menu_y}") || fail "no Preferences item in the Tools menu"
xdotool mousemove $at click 1
prefs=$(wait_window "^Preferences$") || fail "the Preferences did not open"
wait_drawn "$work/prefs.png" 16 "$prefs" || fail "the Preferences were not drawn"
eval "$(xdotool getwindowgeometry --shell "$prefs")"
area="${WIDTH}x${HEIGHT}+${X}+${Y}"
at=$(wait_word_at Global "$area") || fail "no Global tab"
xdotool mousemove $at click 1
at=$(wait_word_at Shortcut "$area") || fail "no Create Shortcut button on the Global page"
xdotool mousemove $at click 1

told=0
box_told() {
	local w x y bw bh
	w=$(question_window) || return 1
	[ "$w" != "$prefs" ] || return 1
	drawn "$work/question.png" 3 "$w" || return 1
	eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
	reads_words "$work/box.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" desktop shortcut created. || return 1
	takes_keys "$w" && xdotool key Return
	wait_for 30 window_gone "$w"
}
wait_for "$gui_deadline" box_told || fail "no box said a desktop shortcut was created: ${read_words:-}"
[ -f "$home/Escritorio/vellumark.desktop" ] ||
	fail "no entry in ~/Escritorio: $(ls -A "$home/Escritorio" | tr '\n' ' ')"
[ -z "$(ls -A "$home/Desktop")" ] || fail "an entry went to ~/Desktop: $(ls -A "$home/Desktop" | tr '\n' ' ')"
grep -q "^Exec=$exe$" "$home/Escritorio/vellumark.desktop" || fail "the entry does not start the program"
stop
echo "ok"
