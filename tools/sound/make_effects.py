"""make_effects.py <sound table> <sound folder>: writes every effect the table names into the sound
folder (data/sound), all matched to one loudness, and reports length, peak and loudness of each.
Fails when the table names a file without a recipe or a recipe is not in the table."""

import os
import sys

from effects import EFFECTS
from synth import Synth, loudness_db, match_loudness, peak_db, write_wave

# The loudest 50 ms of every effect lands here, unless its peak would pass the ceiling first;
# the table's volume column then sets each effect's place in the mix.
TARGET_DB = -16.0
CEILING_DB = -1.0


def table_files(path):
    with open(path, encoding="ascii", newline="") as table:
        rows = [line.rstrip("\r\n").split(";") for line in table if line.strip()]
    return [row[2] for row in rows[1:]]


def main(table, folder):
    files = table_files(table)
    missing = sorted(set(files) - set(EFFECTS))
    unused = sorted(set(EFFECTS) - set(files))
    if missing or unused:
        sys.exit("make_effects: no recipe for %s; not in the table: %s" % (missing, unused))
    for index, name in enumerate(files):
        rate, recipe = EFFECTS[name]
        s = Synth(rate, seed=index + 1)
        signal = match_loudness(recipe(s), rate, TARGET_DB, CEILING_DB)
        signal = s.edges(signal, fade_out=min(0.05, len(signal) / rate / 4))
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_wave(path, signal, rate)
        print(
            "%-24s %5d Hz %6.3f s  peak %6.1f dB  loudness %6.1f dB"
            % (name, rate, len(signal) / rate, peak_db(signal), loudness_db(signal, rate))
        )


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_effects.py <sound table> <sound folder>")
    main(sys.argv[1], sys.argv[2])
