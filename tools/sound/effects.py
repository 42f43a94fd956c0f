"""The recipes of the game's sound effects, one function per file of data/sound/fx. Each returns
its signal at the rate it is registered with; make_effects.py matches the loudness and writes it."""

import math


def note(name):
    """The frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    if name[1] == "#":
        steps, octave = steps + 1, int(name[2:])
    elif name[1] == "b":
        steps, octave = steps - 1, int(name[2:])
    else:
        octave = int(name[1:])
    return 440.0 * 2 ** ((steps + 12 * (octave - 4)) / 12)


def glide(start, end, seconds, curve=1.0):
    """A pitch moving from start to end over seconds, then held."""
    return lambda t: start + (end - start) * min(1.0, t / seconds) ** curve


def bell(s, freq, seconds, ring=0.35, brightness=1.0):
    """A struck metal bar: a few inharmonic partials, the high ones dying first."""
    out = []
    for multiple, level, life in ((1.0, 1.0, 1.0), (2.76, 0.45 * brightness, 0.5), (5.4, 0.25 * brightness, 0.25),
                                  (8.9, 0.12 * brightness, 0.12)):
        if freq * multiple < s.rate / 2:
            s.place(out, s.decay(s.tone(freq * multiple, seconds), ring * life), 0.0, level)
    # Damped at the end of its time, so a bell cut short inside a longer sound does not click.
    return s.edges(out, fade_in=0.0, fade_out=min(0.04, seconds / 4))


def brass(s, freq, seconds, vibrato=0.0):
    """A bright saw whose low-pass opens at the attack and settles, as a blown horn does."""
    raw = s.saw(freq, seconds, harmonics=14, vibrato=(vibrato, 5.5))
    opened = s.lowpass(raw, lambda t: freq * (4.0 + 6.0 * math.exp(-t / 0.06)))
    return s.adsr(opened, 0.015, 0.08, 0.75, min(0.06, seconds / 3))


def engine(s, rpm, seconds, roughness=0.3):
    """A combustion engine: a low saw pulsed at the firing rate, with some grit. rpm(t) -> firings/s."""
    # Little of the fundamental: a small speaker gives the firing rate by its overtones.
    # Scattered phases keep the peaks low for the energy.
    body = s.tone(rpm, seconds, [(1, 0.3, 0.0), (2, 0.6, 1.9), (3, 0.8, 4.1), (4, 0.6, 0.7), (5, 0.5, 3.3),
                                 (6, 0.4, 5.2), (8, 0.3, 2.4), (10, 0.2, 4.6)])
    firing = s.tone(lambda t: rpm(t) / 2, seconds)
    pulsed = [x * (0.6 + 0.4 * f) for x, f in zip(body, firing)]
    grit = s.bandpass(s.noise(seconds), 1200, 0.7)
    mixed = s.mix((pulsed, 0, 1.0), (grit, 0, roughness))
    # Driven hard, as an exhaust is: rounder peaks and more overtones the ear hears at this size.
    driven = s.soft_clip(s.gain(mixed, 1.0 / max(abs(x) for x in mixed)), 4.0)
    return s.highpass(s.lowpass(driven, 3500), 100)


def knock(s, pitch=170, wood=1300):
    """One blow of a hammer: a thump and a short woody click."""
    thump = s.decay(s.tone(glide(pitch * 1.4, pitch, 0.03), 0.18), 0.035)
    click = s.decay(s.bandpass(s.noise(0.05), wood, 4.0), 0.012, attack=0.0005)
    return s.mix((thump, 0, 0.8), (click, 0, 2.2))


# The effects the screens play.


def click(s):
    tick = s.decay(s.tone(1900, 0.05, [(1, 1.0), (2.1, 0.3)]), 0.007, attack=0.0005)
    body = s.decay(s.tone(620, 0.05), 0.012, attack=0.0005)
    snap = s.decay(s.highpass(s.noise(0.01), 3000), 0.002, attack=0.0002)
    return s.mix((tick, 0, 0.6), (body, 0, 0.5), (snap, 0, 0.4))


def car_away(s):
    seconds = 0.9
    motor = engine(s, glide(38, 95, 0.7, 0.7), seconds, roughness=0.4)
    tyres = s.bandpass(s.noise(seconds), 900, 0.8)
    out = s.mix((motor, 0, 1.0), (tyres, 0, 0.5))
    # Driving off: the sound grows duller and fainter with the distance.
    out = s.lowpass(out, lambda t: 4000 * math.exp(-t / 0.4) + 500)
    return s.shape(out, [(0, 0.0), (0.05, 1.0), (0.3, 0.9), (0.9, 0.0)])


def hint_chime(s):
    first = bell(s, note("G5"), 0.9, ring=0.3)
    second = bell(s, note("C6"), 0.75, ring=0.3)
    return s.mix((first, 0, 0.8), (second, 0.15, 1.0))


def car_arrive(s):
    seconds = 0.6
    motor = engine(s, glide(70, 34, 0.45, 0.6), seconds, roughness=0.35)
    gravel = s.decay(s.bandpass(s.noise(0.25), 1400, 1.2), 0.06)
    out = s.mix((motor, 0, 1.0), (gravel, 0.33, 0.35))
    return s.shape(out, [(0, 0.0), (0.05, 0.8), (0.3, 1.0), (0.45, 0.6), (0.6, 0.0)])


def award_fanfare(s):
    out = []
    for at, name in ((0.0, "G4"), (0.11, "C5"), (0.22, "E5")):
        s.place(out, brass(s, note(name), 0.12), at, 0.7)
    for name in ("C5", "E5", "G5", "C6"):
        s.place(out, brass(s, note(name), 1.25, vibrato=0.004), 0.33, 0.45)
    s.place(out, bell(s, note("C7"), 1.0, ring=0.4), 0.33, 0.25)
    return s.shape(out, [(0, 1.0), (1.2, 1.0), (1.6, 0.0)])


# The effects the level scripts play.


def cash_register(s):
    out = []
    # The drawer's ratchet, then the bell.
    for i in range(4):
        s.place(out, s.decay(s.bandpass(s.noise(0.03), 2600, 5.0), 0.006, attack=0.0003), 0.025 * i, 0.9)
    s.place(out, knock(s, pitch=220, wood=1800), 0.1, 0.5)
    s.place(out, bell(s, note("E7"), 0.7, ring=0.22), 0.13, 0.8)
    s.place(out, bell(s, note("C7"), 0.6, ring=0.18), 0.13, 0.5)
    return out


def fuel_pump(s):
    seconds = 1.0
    hum = s.tone(glide(90, 118, 0.12), seconds, [(1, 0.6), (2, 0.5, 1.1), (3, 0.4, 2.3), (5, 0.3, 0.4), (7, 0.2, 3.0)],
                 vibrato=(0.01, 9))
    flow = s.bandpass(s.noise(seconds), 650, 1.5)
    gurgle = s.tone(11, seconds)
    flow = [x * (0.55 + 0.45 * g) for x, g in zip(flow, gurgle)]
    nozzle = knock(s, pitch=300, wood=2500)
    out = s.mix((hum, 0, 0.45), (flow, 0, 0.9), (nozzle, 0.0, 0.3), (nozzle, 0.9, 0.3))
    return s.shape(out, [(0, 0.0), (0.06, 1.0), (0.85, 1.0), (1.0, 0.3), (1.08, 0.3)])


def car_wash(s):
    seconds = 1.2
    spray = s.bandpass(s.noise(seconds), lambda t: 2500 + 1200 * math.sin(2 * math.pi * 1.4 * t), 0.9)
    hiss = s.highpass(s.noise(seconds), 5000)
    brush = s.lowpass(s.noise(seconds), 300)
    sweep = s.tone(2.8, seconds)
    brush = [x * (0.5 + 0.5 * w) for x, w in zip(brush, sweep)]
    out = s.mix((spray, 0, 1.0), (hiss, 0, 0.25), (brush, 0, 1.2))
    return s.shape(out, [(0, 0.0), (0.12, 1.0), (0.95, 1.0), (1.2, 0.0)])


def tyre_change(s):
    out = []
    for at, seconds in ((0.0, 0.3), (0.42, 0.24)):
        whine = s.saw(glide(700, 900, 0.08), seconds, harmonics=8)
        rattle = s.bandpass(s.noise(seconds), 1600, 3.0)
        burst = s.mix((whine, 0, 0.35), (rattle, 0, 1.4))
        blows = s.square(26, seconds, harmonics=3)
        burst = [x * (0.5 + 0.5 * max(0.0, b)) for x, b in zip(burst, blows)]
        s.place(out, s.adsr(burst, 0.01, 0.05, 0.85, 0.04), at)
    s.place(out, s.decay(s.bandpass(s.noise(0.15), 4000, 2.0), 0.03), 0.31, 0.4)
    return out


def engine_start(s):
    crank_seconds = 0.55
    starter = s.saw(260, crank_seconds, harmonics=8)
    strokes = s.tone(7.5, crank_seconds, phase=-math.pi / 2)
    starter = [x * (0.35 + 0.65 * max(0.0, c)) for x, c in zip(starter, strokes)]
    starter = s.lowpass(starter, 1500)
    running = engine(s, lambda t: 30 + 60 * math.exp(-((t - 0.25) / 0.2) ** 2) + 8 * min(1, t / 0.1), 0.9)
    out = s.mix((starter, 0, 0.5), (running, 0.5, 1.0))
    return s.shape(out, [(0, 0.0), (0.03, 1.0), (1.15, 1.0), (1.4, 0.0)])


def horn(s):
    out = []
    for at, seconds in ((0.0, 0.16), (0.24, 0.32)):
        pair = s.mix((s.saw(400, seconds, harmonics=16), 0, 1.0), (s.saw(505, seconds, harmonics=12), 0, 0.9))
        # The clipping is lopsided on this wave: the high-pass takes away the offset it leaves.
        pair = s.highpass(s.soft_clip(s.bandpass(pair, 1100, 0.7), 2.0), 60)
        s.place(out, s.adsr(pair, 0.01, 0.02, 0.9, 0.03), at)
    return out


def build(s):
    out = []
    for at, level in ((0.0, 0.7), (0.22, 0.75), (0.44, 1.0)):
        s.place(out, knock(s), at, level)
    s.place(out, bell(s, note("G6"), 0.35, ring=0.12, brightness=0.5), 0.62, 0.35)
    s.place(out, bell(s, note("C7"), 0.35, ring=0.12, brightness=0.5), 0.7, 0.35)
    return out


def demolish(s):
    seconds = 1.2
    boom = s.decay(s.tone(glide(75, 32, 0.4), 0.8), 0.18)
    blast = s.decay(s.lowpass(s.noise(0.6), 1500), 0.12)
    out = s.mix((boom, 0, 0.7), (blast, 0, 1.5))
    # Falling rubble: short knocks that thin out.
    at = 0.05
    while at < seconds - 0.1:
        chunk = s.decay(s.bandpass(s.noise(0.06), s.random.uniform(400, 2500), 3.0), 0.012, attack=0.0005)
        s.place(out, chunk, at, s.random.uniform(0.6, 1.4) * (1.0 - at / seconds))
        at += s.random.uniform(0.015, 0.05) + at * 0.08
    return s.shape(out, [(0, 1.0), (0.9, 0.8), (1.2, 0.0)])


def level_won(s):
    out = []
    for i, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        blip = s.decay(s.square(note(name), 0.25, harmonics=7), 0.12)
        s.place(out, s.edges(blip, fade_in=0.0, fade_out=0.04), 0.09 * i, 0.5)
    for name in ("G5", "C6", "E6"):
        s.place(out, brass(s, note(name), 0.9, vibrato=0.005), 0.5, 0.4)
    s.place(out, bell(s, note("C7"), 1.0, ring=0.35), 0.5, 0.3)
    return s.shape(out, [(0, 1.0), (1.2, 1.0), (1.5, 0.0)])


def level_lost(s):
    out = []
    steps = (("G4", 0.0, 0.3), ("F#4", 0.34, 0.3), ("F4", 0.68, 0.3), ("E4", 1.02, 0.75))
    for name, at, seconds in steps:
        wah = s.saw(note(name), seconds, harmonics=12, vibrato=(0.012 if name == "E4" else 0.0, 6))
        # The mute opening and closing over each note.
        wah = s.lowpass(wah, lambda t, f=note(name), d=seconds: f * (1.5 + 4.0 * math.sin(math.pi * min(1, t / d))))
        s.place(out, s.adsr(wah, 0.03, 0.1, 0.8, 0.08), at)
    return out


def bonus(s):
    out = []
    for i, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        s.place(out, bell(s, note(name), 0.45, ring=0.12), 0.055 * i, 0.8)
    shimmer = s.decay(s.bandpass(s.noise(0.5), 7000, 2.0), 0.15)
    return s.mix((out, 0, 1.0), (shimmer, 0.1, 0.2))


# File (under data/sound/) -> rate, recipe.
EFFECTS = {
    "fx/click.wav": (44100, click),
    "fx/car_away.wav": (22050, car_away),
    "fx/hint_chime.wav": (44100, hint_chime),
    "fx/car_arrive.wav": (22050, car_arrive),
    "fx/award_fanfare.wav": (44100, award_fanfare),
    "fx/cash_register.wav": (44100, cash_register),
    "fx/fuel_pump.wav": (22050, fuel_pump),
    "fx/car_wash.wav": (22050, car_wash),
    "fx/tyre_change.wav": (22050, tyre_change),
    "fx/engine_start.wav": (22050, engine_start),
    "fx/horn.wav": (22050, horn),
    "fx/build.wav": (22050, build),
    "fx/demolish.wav": (22050, demolish),
    "fx/level_won.wav": (44100, level_won),
    "fx/level_lost.wav": (22050, level_lost),
    "fx/bonus.wav": (44100, bonus),
}
