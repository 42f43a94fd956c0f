#!/usr/bin/env bash
# make-sound.sh <pack_files program>: regenerates data/sound from the sources beside this script:
# the effects named by sound.csv (synthesised by make_effects.py), sound.csv packed as the only member
# of data/sound/sound.pkg, and the menu music music/comic1.ogg (composed by compose_music.py as MIDI,
# rendered with fluidsynth and the General MIDI sound font, trimmed and levelled with sox, encoded
# with oggenc), then manifest.sha256 of sources and outputs. `make data` runs it; the tools come from
# scripts/install-deps.sh --data.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../.." && pwd)/data/sound
pack=${1:?usage: make-sound.sh <pack_files program>}
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
# Fixed stamps, so that unchanged sources give unchanged files.
package_time=1767225600
ogg_serial=23

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$out/fx" "$out/music"
rm -f "$out"/fx/*.wav
python3 -B "$here/make_effects.py" "$here/sound.csv" "$out"
"$pack" --time "$package_time" "$out/sound.pkg" "sound.csv=$here/sound.csv"

python3 -B "$here/compose_music.py" "$work/comic1.mid"
# Floating point: the synthesiser's own 16-bit output is dithered with fresh noise on every run.
fluidsynth -ni -q -F "$work/rendered.wav" -O float -r 44100 -g 0.5 "$soundfont" "$work/comic1.mid"
# The synthesiser renders on past the last note: cut the silent tail, then peak at -1 dB with a
# short fade so the reverb never stops with a jump; sox dithers to 16 bits repeatably (-R).
sox -R -V1 "$work/rendered.wav" "$work/trimmed.wav" reverse silence 1 0.02 -55d reverse
sox -R "$work/trimmed.wav" -b 16 "$work/music.wav" gain -n -1 fade 0 -0 0.3
oggenc -Q -q 3 -s "$ogg_serial" -o "$out/music/comic1.ogg" "$work/music.wav"

# The hashes of the sources and of what they made: a test checks that the committed files still match.
root=$(dirname "$(dirname "$here")")
(cd "$root" && sha256sum tools/sound/*.py tools/sound/sound.csv tools/sound/make-sound.sh \
  $(find data/sound -type f | LC_ALL=C sort)) > "$here/manifest.sha256"

echo "music/comic1.ogg: $(soxi -d "$out/music/comic1.ogg"), $(stat -c %s "$out/music/comic1.ogg") bytes"
du -sh "$out"
