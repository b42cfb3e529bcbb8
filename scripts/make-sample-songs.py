#!/usr/bin/env python3
# Writes the two short songs in samples/music/ (our own: plucked arpeggios over a soft root, 11 kHz
# mono WAV, about 30 s each, long enough for the cross-fade). Only needed to make them again.
import math
import struct
import wave
from pathlib import Path

RATE = 11025


def song(path, seconds, chords, tempo):
    beat = 60.0 / tempo
    frames = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        chord = chords[int(t / (beat * 4)) % len(chords)]
        note = chord[[0, 1, 2, 1, 0, 2, 1, 2][int(t / (beat / 2)) % 8]]
        pluck = math.exp(-(t % (beat / 2)) * 5.0)
        f = 440.0 * 2 ** ((note - 69) / 12)
        v = 0.30 * pluck * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))
        root = 440.0 * 2 ** ((chord[0] - 12 - 69) / 12)
        v += 0.12 * math.sin(2 * math.pi * root * t)
        v *= min(1.0, t / 1.5, (seconds - t) / 2.0)
        frames.append(int(max(-1.0, min(1.0, v)) * 32000))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(frames), *frames))


folder = Path(__file__).resolve().parent.parent / "samples" / "music"
folder.mkdir(parents=True, exist_ok=True)
song(folder / "harbour-morning.wav", 32, [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]], 96)
song(folder / "evening-hills.wav", 34, [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62]], 84)
