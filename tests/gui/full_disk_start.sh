#!/usr/bin/env bash
# The first start of the real program on a full disk, in a virtual X server, in Spanish and in
# Dutch (LANGUAGE in lang.ini): the program folder's include folder is a small file system filled
# to its last block. After the notice of the missing vellumark.ini a box says that vellumark.ini
# could not be written, the disk being full, and that the program's default settings are used
# instead, in the language of lang.ini; the window then comes, and no file or temporary is left
# where vellumark.ini would be. Quit, on the same full disk, ends the program.
# Usage: full_disk_start.sh <program> <close helper> <work folder>
set -u
program=$1
closer=$2
work=$3
. "$(dirname "$0")/real_menus.sh"

include=$work/prog/include
trap 'umount -l "$include" 2>/dev/null' EXIT

for lang in ES-ES NL-NL; do
	umount -l "$include" 2>/dev/null
	prepare_copy
	cd "$work" || exit 1
	# The program folder's include, copied onto a file system of its size and 1 MB more.
	mv "$include" "$work/include.copy"
	mkdir "$include"
	size=$(($(du -sk "$work/include.copy" | cut -f1) + 1024))
	mount -t tmpfs -o "size=${size}k,mode=0755" tmpfs "$include" || fail "no file system could be mounted (root is needed)"
	cp -a "$work/include.copy/." "$include/" || fail "the include folder could not be copied"
	rm -f "$include/vellumark.ini"
	mkdir -p "$include/language"
	printf 'LANGUAGE=%s\r\n' "$lang" >"$include/language/lang.ini"
	# Filled to the last block: tmpfs gives whole pages.
	dd if=/dev/zero of="$include/.filler" bs=4096 2>/dev/null
	head -c 1 /dev/zero >"$include/.one" 2>/dev/null && fail "the file system is not full"
	case $lang in
	ES-ES) missing="archivo nuevo." full="disco predeterminados" ;;
	NL-NL) missing="bestand gemaakt." full="schijf standaardinstellingen" ;;
	esac
	start
	# shellcheck disable=SC2086 # the words, one an argument
	close_box $missing
	# shellcheck disable=SC2086
	close_box vellumark.ini $full
	wait_for "$gui_deadline" main_up || fail "$lang: the main window did not come after the boxes"
	left=$(cd "$include" && ls -A | grep -i "vellumark.ini")
	[ -z "$left" ] || fail "$lang: the full disk holds $left"
	end_session "$closer" "the $lang session"
	umount -l "$include" || fail "the file system could not be unmounted"
done
echo "ok"
