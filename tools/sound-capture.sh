#!/bin/sh
# Records what a played game sounds like through OpenAL Soft's wave writer (stereo, 16-bit, 44.1 kHz) and
# measures it: each speaker's peak and RMS (sox), how far the two speakers differ, and how alike the sound is
# to itself a loop's length later (tools/sound_repeat.py). Runs the game in a window under Xvfb, in real time.
# Run from the repository root after `cmake --build --preset release`:
#   tools/sound-capture.sh OUT.wav SECONDS [game options]    e.g. tools/sound-capture.sh /tmp/day.wav 150 --scene Gameplay
# CLAWLINE names the binary (build/release/src/clawline).
set -eu
[ $# -ge 2 ] || { echo "usage: $0 OUT.wav SECONDS [game options]" >&2; exit 2; }
wave=$1 seconds=$2
shift 2
game=${CLAWLINE:-build/release/src/clawline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/alsoft.conf" <<CONF
[general]
drivers = wave
channels = stereo
sample-type = int16
frequency = 44100
dither = false
hrtf = false
[wave]
file = $wave
CONF
mkdir "$work/data"
ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS=wave xvfb-run -a "$game" --windowed 360x640 --seconds "$seconds" \
    --seed 1 --data-dir "$work/data" "$@" >"$work/game.txt" 2>&1 || { tail -5 "$work/game.txt" >&2; exit 1; }
for channel in 1 2; do
    printf 'speaker %s: ' "$channel"
    sox "$wave" -n remix "$channel" stats 2>&1 | awk '/Pk lev dB/ { pk = $4 } /RMS lev dB/ { rms = $4 }
        END { printf "peak %s dBFS, RMS %s dB\n", pk, rms }'
done
printf 'left minus right: '
sox "$wave" -n remix 1,2i stats 2>&1 | awk '/RMS lev dB/ { print "RMS " $4 " dB" }'
python3 "$(dirname "$0")/sound_repeat.py" "$wave"
