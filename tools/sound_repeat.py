#!/usr/bin/env python3
"""How alike a recording is to itself some seconds later: the correlation of the left speaker with itself at
each lag given (default: the old ambience's 27 s, the bed's 24 s and its multiples within two minutes), over
the stretch both cover, skipping the first seconds while the ambience starts; of the samples, and of the
loudness in windows of 50 ms (a swell that comes round shows there even if the samples drift). An exact
repeat reads 1.0 in both.

    python3 tools/sound_repeat.py FILE.wav [LAG ...]
"""
import array
import math
import struct
import sys


def left_speaker(path, every=4):
    """The left speaker's samples, one in `every` (an ambience's bed lies far below 5 kHz). OpenAL's writer
    marks its files as extensible WAV, which Python's wave module refuses, so the chunks are read here."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    at, channels, rate, bits = 12, 0, 0, 0
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if chunk == b"fmt ":
            channels, rate, _, _, bits = struct.unpack("<HIIHH", data[at + 10:at + 24])
        elif chunk == b"data":
            if bits != 16:
                sys.exit(f"{path}: {bits}-bit samples, not 16-bit")
            body = data[at + 8:min(len(data), at + 8 + size)]
            samples = array.array("h", body[: len(body) - len(body) % 2])
            return samples[:: channels * every], rate / every
        at += 8 + size + (size & 1)
    sys.exit(f"{path}: no sample data")


def correlation(a, b):
    n = len(a)
    mean_a, mean_b = sum(a) / n, sum(b) / n
    cross = sum((x - mean_a) * (y - mean_b) for x, y in zip(a, b))
    spread = math.sqrt(sum((x - mean_a) ** 2 for x in a) * sum((y - mean_b) ** 2 for y in b))
    return cross / spread if spread else 0.0


def loudness(samples, rate, window=0.05):
    size = int(window * rate)
    return [math.sqrt(sum(x * x for x in samples[i:i + size]) / size) for i in range(0, len(samples) - size, size)]


def at_lag(series, rate, lag, skip=5.0):
    """The correlation of a series with itself `lag` seconds on, or None when it is too short."""
    start, shift = int(skip * rate), int(lag * rate)
    end = len(series) - shift
    if end - start < rate * 5:
        return None
    return correlation(series[start:end], series[start + shift:end + shift]), (end - start) / rate


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    samples, rate = left_speaker(sys.argv[1])
    levels, level_rate = loudness(samples, rate), 1 / 0.05
    lags = [float(lag) for lag in sys.argv[2:]] or [24.0, 27.0, 48.0, 72.0, 96.0, 120.0]
    for lag in lags:
        of_samples, of_levels = at_lag(samples, rate, lag), at_lag(levels, level_rate, lag)
        if not of_samples or not of_levels:
            print(f"lag {lag:g} s: the recording is too short")
            continue
        print(f"lag {lag:g} s: correlation {of_samples[0]:.3f} of the samples, {of_levels[0]:.3f} of the loudness,"
              f" over {of_samples[1]:.0f} s")

if __name__ == "__main__":
    main()
