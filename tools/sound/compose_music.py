"""compose_music.py <output.mid>: the menu tune, a cheerful piece in C major of about two minutes
at 128 beats a minute: intro, A A B A, a bridge, B A and a tag, each section dressed differently.
The themes are written out below; bass, chords, drums and the counter line follow the chords."""

import random
import sys

import midi_file

TEMPO = 128
BEATS_PER_BAR = 4

# One bar of a theme: (note or None for a rest, beats) summing to four beats.
THEME_A = [
    [("E5", 0.5), ("G5", 0.5), ("C6", 1), ("G5", 0.5), ("E5", 0.5), ("G5", 1)],
    [("A5", 0.5), ("G5", 0.5), ("E5", 1), ("C5", 1), ("E5", 1)],
    [("F5", 0.5), ("E5", 0.5), ("D5", 1), ("F5", 0.5), ("A5", 0.5), ("D6", 1)],
    [("B5", 1.5), ("A5", 0.5), ("G5", 1), (None, 1)],
    [("E5", 0.5), ("G5", 0.5), ("C6", 1), ("D6", 0.5), ("C6", 0.5), ("G5", 1)],
    [("A5", 1), ("C6", 0.5), ("A5", 0.5), ("E5", 2)],
    [("F5", 0.5), ("A5", 0.5), ("C6", 1), ("B5", 0.5), ("D6", 0.5), ("G5", 1)],
    [("C6", 1.5), ("G5", 0.5), ("C6", 1), (None, 1)],
]
CHORDS_A = [["C"], ["Am"], ["Dm"], ["G7"], ["C"], ["Am"], ["F", "G"], ["C"]]

THEME_B = [
    [("A5", 1), ("A5", 0.5), ("G5", 0.5), ("F5", 1), ("C5", 1)],
    [("D5", 1), ("G5", 0.5), ("F5", 0.5), ("D5", 1), ("B4", 1)],
    [("E5", 0.5), ("G5", 0.5), ("B5", 1), ("A5", 0.5), ("G5", 0.5), ("E5", 1)],
    [("A5", 1.5), ("G5", 0.5), ("E5", 1), ("C5", 1)],
    [("F5", 1), ("F5", 0.5), ("E5", 0.5), ("D5", 1), ("A5", 1)],
    [("G5", 0.5), ("A5", 0.5), ("B5", 0.5), ("D6", 0.5), ("B5", 1), ("G5", 1)],
    [("C6", 1), ("E6", 1), ("D6", 0.5), ("C6", 0.5), ("G5", 1)],
    [("C6", 2), ("B5", 0.5), ("A5", 0.5), ("G5", 1)],
]
CHORDS_B = [["F"], ["G"], ["Em"], ["Am"], ["Dm"], ["G"], ["C"], ["C", "G7"]]

THEME_BRIDGE = [
    [("E5", 1), ("A5", 1), ("C6", 2)],
    [("C6", 1), ("A5", 1), ("F5", 2)],
    [("G5", 1), ("C6", 1), ("E6", 2)],
    [("D6", 1), ("B5", 1), ("G5", 2)],
    [("A5", 1), ("C6", 1), ("E6", 1.5), ("D6", 0.5)],
    [("C6", 1), ("A5", 1), ("F5", 2)],
    [("F#5", 1), ("A5", 1), ("C6", 1), ("D6", 1)],
    [("B5", 2), ("D6", 1), ("F5", 1)],
]
CHORDS_BRIDGE = [["Am"], ["F"], ["C"], ["G"], ["Am"], ["F"], ["D7"], ["G7"]]

THEME_TAG = [
    [("A5", 0.5), ("C6", 0.5), ("F6", 1), ("C6", 1), ("A5", 1)],
    [("B5", 0.5), ("D6", 0.5), ("G6", 1), ("D6", 1), ("B5", 1)],
    [("C6", 0.5), ("E6", 0.5), ("G6", 1), ("E6", 0.5), ("C6", 0.5), ("G5", 1)],
    [("C6", 4)],
]
CHORDS_TAG = [["F"], ["G"], ["C"], ["C"]]

CHORD_TONES = {
    "C": (0, [0, 4, 7]),
    "Dm": (2, [0, 3, 7]),
    "D7": (2, [0, 4, 7, 10]),
    "Em": (4, [0, 3, 7]),
    "F": (5, [0, 4, 7]),
    "G": (7, [0, 4, 7]),
    "G7": (7, [0, 4, 7, 10]),
    "Am": (9, [0, 3, 7]),
}

# General MIDI programs (0-based) on their own channels; drums on channel 10 (9 here).
PROGRAMS = {
    "marimba": (0, 12),
    "trumpet": (1, 56),
    "flute": (2, 73),
    "glockenspiel": (3, 9),
    "piano": (4, 0),
    "bass": (5, 33),
    "strings": (6, 48),
    "clarinet": (7, 71),
    "guitar": (8, 24),
    "brass": (10, 61),
    "violin": (11, 40),
}
# Where each sits left to right (0..127) and how much room it gets.
# The tune's voices sit above the band.
VOLUME = {"marimba": 112, "trumpet": 108, "flute": 95, "glockenspiel": 90, "piano": 85, "bass": 100, "strings": 80,
          "clarinet": 112, "guitar": 80, "brass": 85, "violin": 112}
PAN = {"marimba": 70, "trumpet": 58, "flute": 84, "glockenspiel": 76, "piano": 44, "bass": 64, "strings": 50,
       "clarinet": 60, "guitar": 32, "brass": 90, "violin": 72}
DRUMS = {"kick": 36, "snare": 38, "clap": 39, "hat": 42, "open_hat": 46, "crash": 49, "ride": 51, "tambourine": 54,
         "high_tom": 50, "mid_tom": 47, "low_tom": 45}

# Sections in order: theme, chords, melody voices (name, octave shift, loudness), and the band's settings.
SECTIONS = [
    ("intro", None, [["C"], ["Am"], ["Dm"], ["G7"]], [], dict(drums=0, arpeggio="marimba", bass="pah")),
    ("a1", THEME_A, CHORDS_A, [("marimba", 0, 100)], dict(drums=1, bass="pah")),
    ("a2", THEME_A, CHORDS_A, [("clarinet", 0, 92), ("marimba", 12, 60)],
     dict(drums=1, bass="pah", counter="flute", guitar=True)),
    ("b1", THEME_B, CHORDS_B, [("trumpet", 0, 96)], dict(drums=2, bass="walk", stabs=True)),
    ("a3", THEME_A, CHORDS_A, [("marimba", 0, 100), ("glockenspiel", 12, 55)], dict(drums=1, bass="pah", guitar=True)),
    ("bridge", THEME_BRIDGE, CHORDS_BRIDGE, [("violin", 0, 90)],
     dict(drums=0, bass="long", pad=True, arpeggio="piano")),
    ("b2", THEME_B, CHORDS_B, [("trumpet", 0, 96), ("flute", 12, 70)], dict(drums=2, bass="walk", stabs=True)),
    ("a4", THEME_A, CHORDS_A, [("marimba", 0, 100), ("trumpet", 0, 70), ("glockenspiel", 12, 55)],
     dict(drums=2, bass="pah", counter="flute", guitar=True, pad=True)),
    ("tag", THEME_TAG, CHORDS_TAG, [("marimba", 0, 100), ("trumpet", 0, 80), ("glockenspiel", 12, 60)],
     dict(drums=2, bass="pah", stabs=True, ending=True)),
]


def pitch(name):
    base = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[name[0]]
    if name[1] == "#":
        return base + 1 + 12 * (int(name[2:]) + 1)
    return base + 12 * (int(name[1:]) + 1)


def chord_spans(chords):
    """(chord, start beat in the bar, beats) for a bar of one or two chords."""
    length = BEATS_PER_BAR / len(chords)
    return [(chord, i * length, length) for i, chord in enumerate(chords)]


def voicing(chord, low=55):
    """The chord's tones stacked upwards from the first at or above low."""
    root, intervals = CHORD_TONES[chord]
    notes = []
    for interval in intervals:
        p = (root + interval) % 12
        while p < low:
            p += 12
        notes.append(p)
    return sorted(notes)


class Band:
    def __init__(self, seed=7):
        self.random = random.Random(seed)
        self.tracks = {}
        for name, (channel, program) in PROGRAMS.items():
            track = midi_file.Track(channel, program, name)
            track.controller(0, 10, PAN[name])
            track.controller(0, 91, 50)  # reverb
            track.controller(0, 7, VOLUME[name])
            self.tracks[name] = track
        self.drums = midi_file.Track(9, None, "drums")
        self.drums.controller(0, 91, 30)

    def play(self, instrument, beat, length, note, velocity):
        humanised = velocity + self.random.randint(-6, 6)
        self.tracks[instrument].note(beat, length, note, humanised)

    def hit(self, beat, drum, velocity):
        self.drums.note(beat, 0.1, DRUMS[drum], velocity + self.random.randint(-5, 5))

    def melody(self, start, theme, voices):
        for bar, notes in enumerate(theme):
            beat = start + bar * BEATS_PER_BAR
            for name, beats in notes:
                if name is not None:
                    for instrument, shift, loudness in voices:
                        # A touch shorter than written, so repeated notes speak.
                        self.play(instrument, beat, beats * 0.9, pitch(name) + shift, loudness)
                beat += beats

    def bass(self, beat, chord, length, style, next_root):
        root, intervals = CHORD_TONES[chord]
        low = 36 + root if root < 8 else 24 + root
        fifth = low + 7
        if style == "long":
            self.play("bass", beat, length * 0.95, low, 90)
        elif style == "walk" and length == 4:
            third = low + intervals[1]
            # The last step leans into the next chord from a semitone below.
            self.play("bass", beat, 0.9, low, 96)
            self.play("bass", beat + 1, 0.9, third, 84)
            self.play("bass", beat + 2, 0.9, fifth, 88)
            self.play("bass", beat + 3, 0.9, next_root - 1, 82)
        else:
            self.play("bass", beat, length / 2 * 0.8, low, 96)
            self.play("bass", beat + length / 2, length / 2 * 0.8, fifth, 86)

    def comp(self, beat, chord, length, arpeggio):
        notes = voicing(chord)
        if arpeggio:
            pattern = notes + [notes[0] + 12] + notes[1:][::-1]
            for i in range(int(length * 2)):
                self.play(arpeggio, beat + i * 0.5, 0.45, pattern[i % len(pattern)] + 12, 62)
        else:
            for offset in (1, 3) if length == 4 else (1,):
                for note in notes:
                    self.play("piano", beat + offset, 0.4, note, 70)

    def guitar(self, beat, chord, length):
        notes = voicing(chord, low=52)
        for i in range(int(length * 2)):
            if i % 2:
                for k, note in enumerate(notes):
                    self.play("guitar", beat + i * 0.5 + 0.01 * k, 0.3, note, 58)

    def stabs(self, beat, chord, length):
        notes = voicing(chord, low=60)
        for offset in (1.5, 3.5) if length == 4 else (1.5,):
            for note in notes:
                self.play("brass", beat + offset, 0.3, note, 74)

    def pad(self, beat, chord, length):
        for note in voicing(chord, low=53):
            self.play("strings", beat, length, note, 52)

    def counter(self, instrument, beat, chord, length):
        notes = voicing(chord, low=72)
        self.play(instrument, beat, length * 0.5 * 0.95, notes[1], 58)
        self.play(instrument, beat + length * 0.5, length * 0.5 * 0.95, notes[0], 54)

    def drum_bar(self, beat, level, last_bar, first_bar):
        if first_bar and level > 0:
            self.hit(beat, "crash", 92)
        for i in range(8):
            at = beat + i * 0.5
            if level == 0:
                self.hit(at, "ride" if i % 2 == 0 else "hat", 62 if i % 2 == 0 else 44)
            else:
                self.hit(at, "open_hat" if level == 2 and i % 2 else "hat", 64 if i % 2 == 0 else 50)
            if level == 2 and i % 2:
                self.hit(at, "tambourine", 46)
        self.hit(beat, "kick", 100 if level else 80)
        self.hit(beat + 2, "kick", 92 if level else 72)
        if level:
            self.hit(beat + 2.5, "kick", 70)
        if last_bar and level:
            # A fill over the last two beats.
            for i, drum in enumerate(("snare", "snare", "high_tom", "high_tom", "mid_tom", "low_tom")):
                self.hit(beat + 2 + i / 3, drum, 78 + 4 * i)
        else:
            self.hit(beat + 1, "snare" if level else "clap", 88 if level else 60)
            self.hit(beat + 3, "snare" if level else "clap", 88 if level else 60)

    def section(self, start, theme, chords, voices, band):
        if theme:
            self.melody(start, theme, voices)
        for bar, bar_chords in enumerate(chords):
            beat = start + bar * BEATS_PER_BAR
            ending = band.get("ending") and bar == len(chords) - 1
            if ending:
                self.finale(beat, bar_chords[0])
                continue
            spans = chord_spans(bar_chords)
            following = chords[bar + 1][0] if bar + 1 < len(chords) else "C"
            for i, (chord, at, length) in enumerate(spans):
                next_chord = spans[i + 1][0] if i + 1 < len(spans) else following
                root = CHORD_TONES[next_chord][0]
                self.bass(beat + at, chord, length, band["bass"], 36 + root if root < 8 else 24 + root)
                self.comp(beat + at, chord, length, band.get("arpeggio"))
                if band.get("guitar"):
                    self.guitar(beat + at, chord, length)
                if band.get("stabs"):
                    self.stabs(beat + at, chord, length)
                if band.get("pad"):
                    self.pad(beat + at, chord, length)
                if band.get("counter"):
                    self.counter(band["counter"], beat + at, chord, length)
            self.drum_bar(beat, band["drums"], bar == len(chords) - 1, bar == 0)

    def finale(self, beat, chord):
        """The last bar: one held chord from everyone and a crash."""
        for note in voicing(chord, low=55):
            self.play("piano", beat, 3.5, note, 84)
            self.play("strings", beat, 3.8, note, 60)
            self.play("brass", beat, 2.0, note + 12, 78)
        self.play("bass", beat, 3.5, 36, 100)
        self.hit(beat, "crash", 100)
        self.hit(beat, "kick", 100)

    def write(self, path):
        midi_file.write(path, TEMPO, list(self.tracks.values()) + [self.drums])


def main(path):
    band = Band()
    beat = 0
    for _, theme, chords, voices, settings in SECTIONS:
        band.section(beat, theme, chords, voices, settings)
        beat += len(chords) * BEATS_PER_BAR
    band.write(path)
    print("%s: %d bars, %.1f s" % (path, beat // BEATS_PER_BAR, beat * 60 / TEMPO))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: compose_music.py <output.mid>")
    main(sys.argv[1])
