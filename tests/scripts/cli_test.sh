#!/usr/bin/env bash
# The command line's front door: exit statuses and messages of the headless driver.
set -u
exe=$1 version=$2
# The game finds its resources itself here, as it does when a player starts it from the build.
unset PM_ASSETS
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
check "leaving schedules the first reminder 120 minutes ahead" 0 '"args":[1,1200000,"Pellowmere!"' \
    "$exe" --headless --data-dir "$data/leaving" --script "$scripts/leaving.txt"
check "a first share asks for the storage permission and starts the chooser" 0 '"android.intent.extra.TITLE":"Select sharing app"' \
    "$exe" --headless --data-dir "$data/share" --script "$scripts/consent_and_share.txt"
check "a new player unlocks a character in the popup and another from the gift box" 0 '"owned":[0,1,6],"popupItem":1,"price":200,"purchases":2,"purse":-250,"selected":6,"state":1' \
    "$exe" --headless --data-dir "$data/charshop" --script "$scripts/character_shop.txt"
check "closing the game while the gift box spins keeps the character and the position" 0 \
    '"position":1,"rarity":0,"spinsDone":0,"spinsLeft":0},"owned":[0,6],"popupItem":0,"price":100,"purchases":0,"purse":0,"selected":0' \
    "$exe" --headless --data-dir "$data/charrestart" --script "$scripts/character_restart.txt"
check "an unknown character-shop operation stops the run" 2 "call: there is no operation 'ShopScene.Fly'" \
    bash -c "printf 'call ShopScene.Fly\n' | '$exe' --headless --data-dir '$data/charshop2' --script -"
check "the version is printed" 0 "pellowmere $version" "$exe" --version
check "a missing folder named by PM_ASSETS stops start-up" 1 "PM_ASSETS names '$data/nowhere'" \
    env PM_ASSETS="$data/nowhere" "$exe" --headless --data-dir "$data" --script "$scripts/first_taps.txt"
# A resources folder with one file damaged at a time: start-up stops and names the file.
damaged() { # what to do to a fresh copy of the resources, run in it
    rm -rf "$data/assets" && cp -r "$scripts/../../assets" "$data/assets" && (cd "$data/assets" && eval "$1")
}
damaged 'rm Eggs/egg_02.svg'
check "a missing egg picture stops start-up naming it" 1 "levels.json: /eggSprites/1: names the picture \"Eggs/egg_02\"" \
    "$exe" --headless --assets "$data/assets" --data-dir "$data/pictures" --script "$scripts/first_taps.txt"
damaged ': > Eggs/egg_01.svg'
check "an empty egg picture stops start-up naming it" 1 "$data/assets/Eggs/egg_01.svg is empty" \
    "$exe" --headless --assets "$data/assets" --data-dir "$data/pictures" --script "$scripts/first_taps.txt"
damaged 'rm Audio/snd_jab.wav'
check "a missing sound stops start-up naming it" 1 "the sound $data/assets/Audio/snd_jab.wav is missing" \
    "$exe" --headless --assets "$data/assets" --data-dir "$data/sounds" --script "$scripts/first_taps.txt"
# A header with an empty data chunk: no sample at all.
damaged "python3 -c 'import struct,sys; sys.stdout.buffer.write(b\"RIFF\"+struct.pack(\"<I\",36)+b\"WAVEfmt \"+struct.pack(\"<IHHIIHH\",16,1,1,8000,16000,2,16)+b\"data\"+struct.pack(\"<I\",0))' > Audio/snd_jab.wav"
check "a sound without a sample stops start-up naming it" 1 "Audio/snd_jab.wav does not decode" \
    "$exe" --headless --assets "$data/assets" --data-dir "$data/sounds" --script "$scripts/first_taps.txt"
rm -rf "$data/assets"
# The bound only stops a window that opened after all; the game fails at once without a display.
check "without a display the message points to --headless" 1 "--headless runs the game" \
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$exe" --data-dir "$data/window"
check "the script switches the network off and reads the services log" 0 '"network":"NotReachable","opened":[],"requests":[]' \
    bash -c "printf 'network off\nanswer https://game.test/* 200 body hi\nframes 1\nservices\n' | '$exe' --headless --data-dir '$data/net' --script -"
check "the arcade shows a game without a store page as coming soon" 0 '"text":"SOON"' \
    "$exe" --headless --data-dir "$data/arcade1" --script "$scripts/arcade_store_page.txt"
check "a press on a game that is not installed opens its store page" 0 \
    '"opened":[{"accepted":true,"url":"https://play.google.com/store/apps/details?id=com.quendle.stackysnacks"}]' \
    "$exe" --headless --data-dir "$data/arcade2" --script "$scripts/arcade_store_page.txt"
check "a press on an installed game launches it" 0 \
    '"started":[{"action":"android.intent.action.MAIN","data":"","package":"com.quendle.kitekeeper"}]' \
    "$exe" --headless --data-dir "$data/arcade3" --script "$scripts/arcade_store_page.txt"
check "an unknown bot player is refused" 2 "unknown player 'lazy'" "$exe" --bot lazy
check "the bot plays a fresh install for a minute and reports its first egg" 0 "| First egg hatched |" \
    "$exe" --bot regular --hours 0.05
check "the bot refuses a data folder that holds a saved game" 2 "already holds a saved game" \
    bash -c "'$exe' --bot keen --hours 0.001 --data-dir '$data/bot' >/dev/null && '$exe' --bot keen --hours 0.001 --data-dir '$data/bot'"
check "a script that is not a recording is not replayed" 2 "not a recording" \
    "$exe" --replay "$scripts/first_taps.txt"
check "a recording that no longer matches names the frame and the key" 3 \
    "line 6, frame 5: EggLikes is absent, the recording has 1" "$exe" --replay "$scripts/replay_diverged.rec"
exit $fail
