#!/usr/bin/env bash
# The program in French as a user sees it in a real X server: with LANGUAGE=FR-FR in lang.ini and
# no translation file, the first-start notice, the menu bar, the Tools menu and the Preferences
# dialog read in French on the screen (read back with tesseract). The screenshots stay in the work
# folder: main.png, tools_menu.png, preferences.png.
# Usage: french_screens.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
. "$(dirname "$0")/real_program.sh"
prepare_copy
mkdir -p "$work/prog/include/language"
printf 'LANGUAGE=FR-FR\r\n' >"$work/prog/include/language/lang.ini"

# The screen position of the first word read in `geometry` that matches the regular expression.
find_word() {
	screen_words "$1" "$2" | awk -v re="$3" '$3 ~ re { print $1, $2; exit }'
}

start
answer_until main_shown || fail "the first-start notice was not answered"
grep -q . "$work/err.txt" && grep -qi "error" "$work/err.txt" && fail "errors at start"
main=$(window_named "$title")
wait_words "$work/main.png" 1000x30+0+0 Fichier Outils Applications Aide ||
	fail "menu bar reads '$read_words', not 'Fichier Outils Applications Aide'"

# Tools menu: a click on its title opens it, a click on the item chooses it.
read -r x y <<<"$(find_word "$work/main.png" 1000x30+0+0 '^Outils$')"
[ -n "${x:-}" ] || fail "no Outils on the menu bar"
xdotool mousemove "$x" "$y" click 1
preferences_item() {
	import -window root "$work/tools_menu.png" 2>/dev/null &&
		read -r px py <<<"$(find_word "$work/tools_menu.png" 600x500+0+20 '^Pr.*f.*rences$')" && [ -n "${px:-}" ]
}
wait_for "$gui_deadline" preferences_item || fail "the Tools menu has no Préférences item"
# The click goes once the item under the pointer shows it is the one chosen.
item="200x20+$((px > 100 ? px - 100 : 0))+$((py - 10))"
before=$(screen_print "$item")
xdotool mousemove "$px" "$py"
wait_screen_change "$item" "$before" >/dev/null || fail "Préférences was not highlighted"
xdotool click 1
prefs=$(wait_window "^Pr.*f.*rences$") || fail "the Preferences dialog did not open"
eval "$(xdotool getwindowgeometry --shell "$prefs")"
wait_words "$work/preferences.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" Fermer Feuille ||
	fail "Preferences read '$read_words', without 'Fermer Feuille'"

"$closer" "$prefs"
wait_gone "$prefs" || fail "the Preferences dialog did not close"
"$closer" "$main"
answer_until ended || fail "the quit question was not answered"
wait_end
echo "ok"
