"""A small sample-level synthesiser for the game's sound effects: oscillators with gliding pitch,
seeded noise, envelopes, one-pole and biquad filters, mixing, loudness matching and 16-bit WAVE
output. Signals are plain lists of floats in -1..1; only the Python standard library is used, so
the same sources always give the same files."""

import math
import random
import struct
import wave


class Synth:
    def __init__(self, rate, seed=1):
        self.rate = rate
        self.random = random.Random(seed)

    def frames(self, seconds):
        return max(0, int(round(seconds * self.rate)))

    def silence(self, seconds):
        return [0.0] * self.frames(seconds)

    # Oscillators. freq is a number or a function of the time in seconds; partials lists
    # (multiple, amplitude[, phase]) added on the fundamental, so shapes stay band-limited.
    def tone(self, freq, seconds, partials=((1, 1.0),), vibrato=(0.0, 0.0), phase=0.0):
        n = self.frames(seconds)
        rate = self.rate
        nyquist = rate / 2
        depth, speed = vibrato
        out = [0.0] * n
        angle = phase
        for i in range(n):
            t = i / rate
            f = freq(t) if callable(freq) else freq
            if depth:
                f *= 1.0 + depth * math.sin(2 * math.pi * speed * t)
            angle += 2 * math.pi * f / rate
            value = 0.0
            for multiple, amplitude, *offset in partials:
                if f * multiple < nyquist:
                    value += amplitude * math.sin(angle * multiple + (offset[0] if offset else 0.0))
            out[i] = value
        return out

    def square(self, freq, seconds, harmonics=9, **kw):
        return self.tone(freq, seconds, [(k, 1.0 / k) for k in range(1, harmonics + 1, 2)], **kw)

    def saw(self, freq, seconds, harmonics=12, **kw):
        return self.tone(freq, seconds, [(k, 1.0 / k) for k in range(1, harmonics + 1)], **kw)

    def noise(self, seconds):
        draw = self.random.uniform
        return [draw(-1.0, 1.0) for _ in range(self.frames(seconds))]

    # Envelopes, multiplied into a signal in place and returned.
    def adsr(self, signal, attack, decay, sustain, release):
        n = len(signal)
        a, d, r = self.frames(attack), self.frames(decay), self.frames(release)
        for i in range(n):
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            if i >= n - r:
                level *= (n - i) / r
            signal[i] *= level
        return signal

    def decay(self, signal, seconds_to_third, attack=0.002):
        """An attack ramp, then a fall to a third (about -9.5 dB) every seconds_to_third."""
        a = self.frames(attack)
        for i in range(len(signal)):
            level = math.exp(-i / (seconds_to_third * self.rate))
            if i < a:
                level *= i / a
            signal[i] *= level
        return signal

    def shape(self, signal, points):
        """A piecewise-linear gain through (time, level) points; held after the last."""
        for i in range(len(signal)):
            t = i / self.rate
            level = points[-1][1]
            for (t0, l0), (t1, l1) in zip(points, points[1:]):
                if t0 <= t < t1:
                    level = l0 + (l1 - l0) * (t - t0) / (t1 - t0)
                    break
            signal[i] *= level
        return signal

    # Filters. cutoff and centre are numbers or functions of the time in seconds.
    def lowpass(self, signal, cutoff):
        out, y = [0.0] * len(signal), 0.0
        for i, x in enumerate(signal):
            c = cutoff(i / self.rate) if callable(cutoff) else cutoff
            k = 1.0 - math.exp(-2 * math.pi * c / self.rate)
            y += k * (x - y)
            out[i] = y
        return out

    def highpass(self, signal, cutoff):
        low = self.lowpass(signal, cutoff)
        return [x - y for x, y in zip(signal, low)]

    def bandpass(self, signal, centre, q):
        out = [0.0] * len(signal)
        x1 = x2 = y1 = y2 = 0.0
        fixed = None if callable(centre) else self._bandpass_coefficients(centre, q)
        for i, x in enumerate(signal):
            b0, b2, a1, a2 = fixed or self._bandpass_coefficients(centre(i / self.rate), q)
            y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
        return out

    def _bandpass_coefficients(self, centre, q):
        w = 2 * math.pi * min(centre, self.rate * 0.45) / self.rate
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        return alpha / a0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0

    # Combining.
    @staticmethod
    def gain(signal, factor):
        return [x * factor for x in signal]

    def place(self, target, signal, at, level=1.0):
        """Adds signal into target from at seconds on, growing target as needed."""
        start = self.frames(at)
        if len(target) < start + len(signal):
            target.extend([0.0] * (start + len(signal) - len(target)))
        for i, x in enumerate(signal):
            target[start + i] += x * level
        return target

    def mix(self, *parts):
        """parts: (signal, start seconds, level) triples."""
        out = []
        for signal, at, level in parts:
            self.place(out, signal, at, level)
        return out

    @staticmethod
    def multiply(signal, modulator):
        return [x * m for x, m in zip(signal, modulator)]

    @staticmethod
    def soft_clip(signal, drive):
        return [math.tanh(drive * x) / math.tanh(drive) for x in signal]

    def edges(self, signal, fade_in=0.001, fade_out=0.01):
        """Short ramps at both ends, so a voice never starts or stops with a jump."""
        a, r = self.frames(fade_in), self.frames(fade_out)
        n = len(signal)
        for i in range(min(a, n)):
            signal[i] *= i / a
        for i in range(min(r, n)):
            signal[n - 1 - i] *= i / r
        return signal


def _ear_weighted(signal, rate):
    """The signal as the ear weighs it, roughly: lows and the very top count for less (the poles of
    the usual A curve as one-pole filters), scaled so that 1 kHz passes unchanged."""
    s = Synth(rate)

    def weigh(x):
        for corner in (20.6, 20.6, 107.7, 737.9):
            x = s.highpass(x, corner)
        for corner in (12194.0, 12194.0):
            x = s.lowpass(x, min(corner, rate * 0.45))
        return x

    reference = s.tone(1000.0, 0.2)
    settled = weigh(reference)[len(reference) // 2 :]
    scale = math.sqrt(sum(x * x for x in reference[len(reference) // 2 :]) / sum(x * x for x in settled))
    return Synth.gain(weigh(signal), scale)


def loudness_db(signal, rate, window=0.05):
    """The loudest window's ear-weighted RMS level in dB below full scale: the part of an effect the
    ear judges."""
    signal = _ear_weighted(signal, rate)
    size = max(1, int(window * rate))
    loudest = 0.0
    for start in range(0, max(1, len(signal) - size + 1), size // 2 or 1):
        chunk = signal[start : start + size]
        loudest = max(loudest, sum(x * x for x in chunk) / len(chunk))
    return 10 * math.log10(loudest) if loudest > 0 else -math.inf


def peak_db(signal):
    peak = max((abs(x) for x in signal), default=0.0)
    return 20 * math.log10(peak) if peak > 0 else -math.inf


def match_loudness(signal, rate, target_db, ceiling_db):
    """Scales to the target loudness unless that would take the peak above the ceiling."""
    gain_db = min(target_db - loudness_db(signal, rate), ceiling_db - peak_db(signal))
    return Synth.gain(signal, 10 ** (gain_db / 20))


def write_wave(path, signal, rate):
    """Mono 16-bit PCM WAVE ("fmt " then "data", nothing else)."""
    data = struct.pack("<%dh" % len(signal), *(max(-32767, min(32767, round(x * 32767))) for x in signal))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data)
