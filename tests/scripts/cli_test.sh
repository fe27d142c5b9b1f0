#!/usr/bin/env bash
# The command line's front door: exit statuses and messages of the headless driver.
set -u
exe=$1
scripts=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail=0
check() { # name, expected status, expected text, command...
    local name=$1 want=$2 text=$3
    shift 3
    local out status
    out=$("$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: status $status (want $want), output:"
        echo "$out" | tail -n 5
        fail=1
    else
        echo "ok   $name"
    fi
}
check "a bad line stops the run with its number" 2 "bad_tap.txt:2: tap takes X Y, got 1 argument" \
    "$exe" --headless --data-dir "$data" --script "$scripts/bad_tap.txt"
check "an unknown option is refused" 2 "unknown option '--fly'" "$exe" --fly
check "a missing script is refused" 2 "cannot read the script" "$exe" --headless --script "$data/none.txt"
check "a bad size is refused" 2 "--size takes WIDTHxHEIGHT" "$exe" --headless --size 10by10
check "a missing resources folder stops start-up" 1 "is not a folder" \
    "$exe" --headless --data-dir "$data" --assets "$data/nowhere" --script "$scripts/first_taps.txt"
check "a session of taps counts four likes" 0 '"text":"4"' \
    "$exe" --headless --data-dir "$data/run" --script "$scripts/first_taps.txt"
check "the script can come from standard input" 0 '"prefs":{' \
    bash -c "printf 'frames 1\nprefs\n' | '$exe' --headless --data-dir '$data/stdin' --script -"
check "the script switches the network off and reads the services log" 0 '"network":"NotReachable","opened":[],"requests":[]' \
    bash -c "printf 'network off\nanswer https://game.test/* 200 body hi\nframes 1\nservices\n' | '$exe' --headless --data-dir '$data/net' --script -"
exit $fail
