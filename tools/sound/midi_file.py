"""A Standard MIDI File (format 1) writer: one conductor track with the tempo and metre, then one
track per instrument. Times are in beats; notes, program and controller changes only."""

import struct

TICKS_PER_BEAT = 480


def _variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, channel, program=None, name=""):
        self.channel = channel
        self.name = name
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick
        if program is not None:
            self.program(0.0, program)

    def _add(self, beat, order, data):
        self.events.append((round(beat * TICKS_PER_BEAT), order, bytes(data)))

    def program(self, beat, program):
        self._add(beat, 1, (0xC0 | self.channel, program))

    def controller(self, beat, number, value):
        self._add(beat, 1, (0xB0 | self.channel, number, value))

    def note(self, beat, length, pitch, velocity):
        self._add(beat, 2, (0x90 | self.channel, pitch, max(1, min(127, velocity))))
        self._add(beat + length, 0, (0x80 | self.channel, pitch, 0))

    def chunk(self):
        body = bytearray()
        if self.name:
            text = self.name.encode("ascii")
            body += b"\x00\xff\x03" + _variable_length(len(text)) + text
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += _variable_length(tick - last) + data
            last = tick
        body += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def conductor(beats_per_minute, beats_per_bar=4):
    tempo = round(60_000_000 / beats_per_minute)
    body = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    body += b"\x00\xff\x58\x04" + bytes((beats_per_bar, 2, 24, 8))
    body += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def write(path, beats_per_minute, tracks):
    chunks = [conductor(beats_per_minute)] + [track.chunk() for track in tracks]
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_BEAT))
        for chunk in chunks:
            out.write(chunk)
