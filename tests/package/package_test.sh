#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, unpacked into a temporary
# root, and its programs run from there.
#   tests/package/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tapes="$here/../e2e/tapes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "package test: $*" >&2; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; exit 1; }
deb=$(ls "$build"/package/linework_*.deb)
# The README's install line names the file cpack has just written, where test.sh's
# build puts it.
readme_deb=$(grep -o 'apt install \./[^ ]*\.deb' "$here/../../README.md" | head -n 1)
[ "$readme_deb" = "apt install ./build/package/${deb##*/}" ] ||
  fail "the README installs \"${readme_deb#apt install }\", cpack wrote build/package/${deb##*/}"
root="$work/root"
dpkg-deb -x "$deb" "$root"
replay="$root/usr/bin/linework-replay"
# The hand-off file of a run without its own data goes here, not to the user's folders.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# An empty folder: NEW, a line, EXIT saving. Only the drawing and its backup are left.
mkdir "$work/empty"
out=$("$replay" "$tapes/new_line_exit.tape" --dir "$work/empty") || fail "replay in an empty folder: status $?"
[[ "$(tail -n 1 <<<"$out")" == "replay: quit at "* ]] || fail "replay in an empty folder ended: $out"
left=$(cd "$work/empty" && ls -A | tr '\n' '|')
[ "$left" = 'noname.drw|temp $$$.$$$|' ] || fail "an empty folder holds afterwards: $left"
[ -f "$XDG_RUNTIME_DIR/linework/point" ] || fail "no hand-off file in the runtime folder"

# A folder with its own, changed menus. uses them: the main menu's title differs,
# and the hand-off file stays in that folder as it always did.
mkdir "$work/own" "$work/plain"
cp "$root/usr/share/linework/"* "$work/own/"
awk 'found == 0 && prev3 == "menu:" { $0 = "Our Own Menu"; found = 1 } { prev3 = prev2; prev2 = prev1; prev1 = $0; print }' \
  "$root/usr/share/linework/menus." >"$work/own/menus."
cmp -s "$work/own/menus." "$root/usr/share/linework/menus." && fail "menus. was not changed for the test"
"$replay" "$here/main_menu.tape" --dir "$work/own" --png "$work/own.png" >/dev/null || fail "replay with own menus failed"
"$replay" "$here/main_menu.tape" --dir "$work/plain" --png "$work/plain.png" >/dev/null || fail "replay without menus failed"
cmp -s "$work/own.png" "$work/plain.png" && fail "the folder's own menus. was not used"
[ -f "$work/own/point" ] || fail "a folder with its own menus. got no hand-off file"
# The same session as in the empty folder writes its drawing there too.
"$replay" "$tapes/new_line_exit.tape" --dir "$work/own" >/dev/null || fail "a session with own menus failed"
[ -f "$work/own/noname.drw" ] || fail "a session with own menus wrote no drawing"

# Without the data folder: one line naming the file and where it was looked for.
rm -rf "$root/usr/share/linework"
mkdir "$work/nodata"
out=$("$replay" "$tapes/new_line_exit.tape" --dir "$work/nodata") || fail "replay without data: status $?"
want="Cannot start: menus. cannot be opened (looked in $work/nodata, $root/usr/share/linework, $root/usr/bin/data)"
[ "$out" = "$want"$'\n'"replay: fatal at 0 ms" ] || fail "without data files the run said: $out"

# Debian's own checks. Lintian is asked for every tag, so that one about the copyright
# file shows even at its lowest level.
lintian --fail-on error -I --pedantic "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
grep -i copyright "$work/lintian.log" >&2 && fail "lintian finds fault with the copyright file"
# The copyright file is machine-readable and names the MIT licence with the text of LICENSE.
copyright="$root/usr/share/doc/linework/copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: MIT' "$copyright" || fail "the copyright file does not name the MIT licence"
# (the text is the stand-alone License paragraph, the second that names it)
cmp -s <(awk 'n == 2 { sub(/^ \.?/, ""); print } /^License: MIT$/ { n++ }' "$copyright") \
  <(sed -n '5,$p' "$here/../../LICENSE") || fail "the copyright file's licence text differs from LICENSE"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  rendered=$(MANWIDTH=80 man -l "$page" 2>"$work/man.err") || fail "man -l $page failed"
  [ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "man -l $page warns"; }
  grep -q "EXIT STATUS" <<<"$rendered" || fail "$page renders without its sections"
done
[ "$(ls "$root"/usr/share/man/man1/ | wc -l)" -eq 3 ] || fail "a man page is missing"
desktop-file-validate "$root/usr/share/applications/linework.desktop" || fail "desktop-file-validate refuses the entry"
for size in 48 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/linework.png" ] || fail "no ${size}-pixel icon"
done

# Drawings as a file type, as a desktop finds them: the installed tree is a data folder
# beside the system's, its type database built as the package's triggers build it, and
# GLib's lookup (a GNOME file manager's) asked through xdg-mime.
mkdir -p "$work/types" "$work/xdg/home" "$work/xdg/config"
desktop=(env XDG_DATA_HOME="$work/xdg/home" XDG_DATA_DIRS="$root/usr/share:/usr/share" XDG_CONFIG_HOME="$work/xdg/config"
  XDG_CONFIG_DIRS="$work/xdg/config" XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local)
"${desktop[@]}" update-mime-database "$root/usr/share/mime" || fail "update-mime-database refuses the file type"
drawing_type=application/x-linework-drawing
cp "$work/empty/noname.drw" "$work/types/drawing.drw"
cp "$work/empty/noname.drw" "$work/types/drawing"  # without the name, the codes tell it
{ printf 'XD'; tail -c +3 "$work/empty/noname.drw"; } >"$work/types/records"
{ head -c 15 "$work/empty/noname.drw"; printf 'X2'; tail -c +18 "$work/empty/noname.drw"; } >"$work/types/half"
for file in drawing.drw drawing records half; do
  type=$("${desktop[@]}" xdg-mime query filetype "$work/types/$file")
  case $file in
    drawing*) [ "$type" = "$drawing_type" ] || fail "$file is of type '$type', not a drawing" ;;
    *) [ "$type" != "$drawing_type" ] || fail "$file, without the codes, is taken for a drawing" ;;
  esac
done
# The editor opens them: the desktop entry takes a file, and is the type's default
# once the entries' cache is built, as the package's triggers build it.
grep -qx 'Exec=linework --desktop %f' "$root/usr/share/applications/linework.desktop" ||
  fail "the desktop entry does not start the editor from the desktop with a file"
update-desktop-database "$root/usr/share/applications"
default=$("${desktop[@]}" xdg-mime query default "$drawing_type")
[ "$default" = linework.desktop ] || fail "drawings are opened by '$default', not linework.desktop"
for size in 48 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-linework-drawing.png" ] ||
    fail "no ${size}-pixel icon for drawings"
done

# The thumbnailer, run as a file manager runs it: its Exec line with the size, the
# drawing and the picture to write.
thumbnailer="$root/usr/share/thumbnailers/linework.thumbnailer"
grep -qx "MimeType=$drawing_type;" "$thumbnailer" || fail "the thumbnailer is not for drawings"
read -ra exec_words <<<"$(sed -n 's/^Exec=//p' "$thumbnailer")"
command=("$root/usr/bin/${exec_words[0]}")
for word in "${exec_words[@]:1}"; do
  case $word in
    %s) command+=(96) ;; %i) command+=("$work/types/drawing.drw") ;; %o) command+=("$work/types/preview.png") ;;
    *) command+=("$word") ;;
  esac
done
"${command[@]}" || fail "the thumbnailer failed: ${command[*]}"
[[ "$(file -b "$work/types/preview.png")" == "PNG image data, 96 x 96, "* ]] ||
  fail "the thumbnailer made $(file -b "$work/types/preview.png")"

[ "$failures" -eq 0 ] && echo "package test: $(basename "$deb") passed"
exit $((failures > 0))
