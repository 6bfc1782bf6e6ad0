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
main=$(xdotool search --onlyvisible --name "$title" | head -n 1)
sleep 1
import -window root "$work/main.png"
bar=$(screen_words "$work/main.png" 1000x30+0+0 | awk '{ print $3 }' | tr '\n' ' ')
for word in Fichier Outils Applications Aide; do
	case " $bar " in *" $word "*) ;; *) fail "menu bar reads '$bar', not '$word'" ;; esac
done

# Tools menu: pressed on its title, it stays open while the button is held.
read -r x y <<<"$(find_word "$work/main.png" 1000x30+0+0 '^Outils$')"
[ -n "${x:-}" ] || fail "no Outils on the menu bar"
xdotool mousemove "$x" "$y" mousedown 1
sleep 1
import -window root "$work/tools_menu.png"
read -r px py <<<"$(find_word "$work/tools_menu.png" 600x500+0+20 '^Pr.*f.*rences$')"
[ -n "${px:-}" ] || { xdotool mouseup 1; fail "the Tools menu has no Préférences item"; }
xdotool mousemove "$px" "$py"
sleep 0.3
xdotool mouseup 1
prefs=$(timeout 15 xdotool search --sync --onlyvisible --name "^Pr.*f.*rences$" | head -n 1)
[ -n "$prefs" ] || fail "the Preferences dialog did not open"
sleep 1
import -window root "$work/preferences.png"
eval "$(xdotool getwindowgeometry --shell "$prefs")"
words=$(screen_words "$work/preferences.png" "${WIDTH}x${HEIGHT}+${X}+${Y}" | awk '{ print $3 }' | tr '\n' ' ')
for word in Fermer Feuille; do
	case " $words " in *" $word "*) ;; *) fail "Preferences read '$words', without '$word'" ;; esac
done

"$closer" "$prefs"
sleep 0.5
"$closer" "$main"
answer_until ended || fail "the quit question was not answered"
wait_end
echo "ok"
