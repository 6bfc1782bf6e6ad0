#!/usr/bin/env bash
# A parish register typed from the page's own words, exported through File > Export > Gedcom of the
# real program in a virtual X server, is read by Gramps with nothing to report: a child whose id
# is not typed yet is named in the question before writing and arrives in its family, day-first
# dates after "Bef.", "abt.", "circa" and "bet. ... and" arrive with their day and meaning, the
# register cited by five events under three spellings of its path is one source, baptisms are
# Gramps' own baptisms, the marriage typed on the husband's row that names no spouse is the
# couple's, and one typed on a row that names no spouse is a family of its own.
# Usage: gedcom_export_gramps.sh <program> <work folder>
set -u
program=$1
work=$2
. "$(dirname "$0")/real_menus.sh"
prepare_copy
cd "$work" || exit 1
printf 'Parish register of St Mary, 1820-1860\nbaptisms, folios 1-200\n' >src_long.txt
{
	printf 'Person_Id,Surname,Given,Sex,Father_Id,Mother_Id,Birth,Birth_Source,Baptism,Baptism_Source,Death,Death_Source,Spouse_Id,Marriage_Date,Marriage_Place\r\n'
	printf 'I1,Kowalski,Jan,M,,,1820,./src_long.txt,,,12/05/1880,src_long.txt,,12/05/1844,\xc5\x81\xc3\xb3d\xc5\xba\r\n'
	printf 'I2,Kowalska,Anna,F,,,1822,,,,,,I1,,\r\n'
	printf 'I3,Kowalski,Piotr,M,I1,I2,,,12/05/1845,src_long.txt,,,,,\r\n'
	printf 'I4,Kowalska,Maria,F,I1,I2,,,Bef. 03/04/1847,%s/src_long.txt,,,,,\r\n' "$work"
	printf 'I5,Kowalski,Adam,M,I1,I2,abt. 12/05/1848,,,,,,,,\r\n'
	printf ',Kowalski,Bez Id,M,I1,I2,1850,,,,,,,,\r\n'
	printf 'I7,Kowalska,Ewa,F,I1,I2,bet. 01/02/1852 and 03/04/1852,,,,,,,03/04/1875,Krak\xc3\xb3w\r\n'
	printf 'I8,Kowalski,Jozef,M,I1,I2,circa 12/05/1855,,,,,,,,\r\n'
} >parish.csv
start_on parish.csv

open_menu File
xdotool key e # Export
wait_for "$gui_deadline" popups_are 2 || fail "the Export submenu did not open ($(windows | tr '\n' ';'))"
xdotool key g # Gedcom
chooser=$(wait_window "^Export to gedcom") || fail "no export chooser"
choose_path "$chooser" "$work/parish.ged"

# The question names the row without an id before anything is written.
question_shown() { box=$(question_window); }
wait_for "$gui_deadline" question_shown || fail "no question about the row without an id"
[ ! -e parish.ged ] || fail "the file was written before the question was answered"
names_row() {
	local x y w h
	read -r _ x y w h _ <<<"$(windows | awk -v id="$box" '$1 == id')"
	[ -n "${h:-}" ] && reads_words "$work/box.png" "${w}x${h}+${x}+${y}" row has no id
}
wait_for 60 names_row || fail "the question does not name the row without an id: ${read_words:-}"
takes_keys "$box" || fail "the question did not get the keyboard"
xdotool key Return 2>/dev/null # Continue
wait_gone "$box" || fail "the question stayed open"
written() { grep -q "0 TRLR" parish.ged 2>/dev/null; }
wait_for "$gui_deadline" written || fail "parish.ged was not written"
stop

mkdir -p home
# Away from the X server: given a display, Gramps waits there for a window of its own.
HOME=$work/home env -u DISPLAY gramps -y -C parish -i "$work/parish.ged" -e "$work/parish.gramps" >gramps.txt 2>&1 ||
	fail "gramps could not read the file: $(tail -n 5 gramps.txt)"
grep -q "GEDCOM import report: No errors detected" gramps.txt || fail "gramps reported on the file: $(cat gramps.txt)"
register="Parish register of St Mary, 1820-1860"
cat >expected.txt <<LINES
?+Ewa Marriage dateval val="1875-04-03" @Kraków
Adam Birth dateval val="1848-05-12" type="about"
Anna Birth dateval val="1822"
Bez Id Birth dateval val="1850"
Ewa Birth daterange start="1852-02-01" stop="1852-04-03"
Jan Birth dateval val="1820" source: $register
Jan Death dateval val="1880-05-12" source: $register
Jan+Anna Marriage dateval val="1844-05-12" @Łódź
Jozef Birth dateval val="1855-05-12" type="about"
Maria Baptism dateval val="1847-04-03" type="before" source: $register
Piotr Baptism dateval val="1845-05-12" source: $register
family ?+Ewa:
family Jan+Anna: Piotr, Maria, Adam, Bez Id, Ewa, Jozef
person Adam
person Anna
person Bez Id
person Ewa
person Jan
person Jozef
person Maria
person Piotr
source $register text: $register|baptisms, folios 1-200
LINES
"$(dirname "$0")/gramps_tree.py" parish.gramps >tree.txt || fail "the Gramps tree could not be read"
diff expected.txt tree.txt >tree.diff || fail "Gramps read another tree: $(cat tree.diff)"
echo "ok"
