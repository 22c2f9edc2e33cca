#!/usr/bin/env bash
# Extracts the newest Debian package made by scripts/package into a temporary root and checks
# what a user gets: both programs on the PATH and runnable, a valid menu entry whose command and
# icon are in the package, the icon in the hicolor theme, the licence and the declared
# dependencies. Exits 77 (skipped) when no package has been made.
#   check-package.sh <folder with packages>...
set -euo pipefail

package=""
for folder in "$@"; do
    for candidate in "$folder"/*.deb; do
        [ -f "$candidate" ] && { [ -z "$package" ] || [ "$candidate" -nt "$package" ]; } && package="$candidate"
    done
done
if [ -z "$package" ]; then
    echo "no package in $*: run scripts/package first"
    exit 77
fi

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
echo "checking $package"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = "tavelle-ember-editor" ] || fail "package name is $(field Package)"

depends="$(field Depends)"
for library in libasound2 libfreetype6 libx11-6 libxext6 libxcursor1 libxinerama1 libxrender1 libxrandr2 libc6 libstdc++6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

for program in tavelle-ember-editor tavelle-ember-editor-demo; do
    binary="$root/usr/bin/$program"
    [ -x "$binary" ] || { fail "$program is not an executable in usr/bin"; continue; }
    file -b "$binary" | grep -q "ELF 64-bit.*stripped" || fail "$program: $(file -b "$binary")"
    file -b "$binary" | grep -q "not stripped" && fail "$program is not stripped"
done

# The packaged demo program runs here: its usage text comes out of the extracted binary.
if [ -x "$root/usr/bin/tavelle-ember-editor-demo" ]; then
    usage="$("$root/usr/bin/tavelle-ember-editor-demo" --help 2>&1 || true)"
    grep -q -- "--firmware" <<<"$usage" || fail "the demo program did not print its usage: $usage"
fi

entry="$root/usr/share/applications/tavelle-ember-editor.desktop"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "the menu entry does not validate"
    command="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
    [ -x "$root/usr/bin/$command" ] || fail "the menu entry runs $command, which the package lacks"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    for size in 32 48 64 128 256; do
        png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
        [ -f "$png" ] || { fail "no ${size}x${size} icon $icon"; continue; }
        file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"
    done
else
    fail "no menu entry"
fi

copyright="$root/usr/share/doc/tavelle-ember-editor/copyright"
grep -q "^License: GPL-3.0-or-later" "$copyright" 2>/dev/null || fail "no GPL-3.0-or-later copyright file"

unexpected="$(cd "$root" && find . -type f | grep -v -E '^\./usr/(bin|share/(applications|icons/hicolor|doc/tavelle-ember-editor))/' || true)"
[ -z "$unexpected" ] || fail "files outside the expected folders: $unexpected"

[ "$failures" -eq 0 ] || exit 1
echo "the package holds what it should"
