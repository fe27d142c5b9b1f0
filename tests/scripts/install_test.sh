#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere, and plays a short
# headless session with the installed game: it must find the resources it was installed with.
set -u
cmake=$1 build=$2 version=$3 id=$4
scripts=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset PM_ASSETS
fail=0
say() { echo "$@"; }
bad() { echo "FAIL $*"; fail=1; }

if ! out=$("$cmake" --install "$build" --prefix "$work/prefix" 2>&1); then
    echo "FAIL cmake --install:"; echo "$out" | tail -n 5; exit 1
fi
# A prefix moved whole still works: nothing in it points back at where it was installed.
mv "$work/prefix" "$work/moved"
root=$work/moved
for f in bin/pellowmere share/pellowmere/Data/levels.json share/pellowmere/Audio/snd_EggPoke.wav \
    "share/applications/$id.desktop" "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/metainfo/$id.metainfo.xml"; do
    [ -f "$root/$f" ] && say "ok   installed $f" || bad "not installed: $f"
done
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || bad "the desktop entry does not name the icon $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/share/metainfo/$id.metainfo.xml" ||
    bad "the metadata does not launch $id.desktop"

run() { # expected status, expected text, arguments...
    local want=$1 text=$2 out status
    shift 2
    out=$(cd "$work" && "$root/bin/pellowmere" "$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        bad "installed game $*: status $status (want $want), output:"; echo "$out" | tail -n 5
    else
        say "ok   installed game $* -> $text"
    fi
}
run 0 "pellowmere $version" --version
run 0 '"text":"4"' --headless --data-dir "$work/data" --script "$scripts/first_taps.txt"
# The data it read is the installed copy: without it the game names the installed path.
rm "$root/share/pellowmere/Data/levels.json"
run 1 "$root/share/pellowmere/Data/levels.json" --headless --data-dir "$work/data2" --script "$scripts/first_taps.txt"
exit $fail
