#!/usr/bin/env python3
"""Writes the game's sound-effect clips into assets/audio/.

Every clip is synthesised here from a few simple recipes (decaying noise
bursts for impacts, falling tones for groans, a noise sweep for the
teleport whoosh, short chimes for pickups), so the game ships no sound it
did not make itself. Standard library only; the output is deterministic
(a fixed seed), so running it again reproduces the same files.

    python3 tools/make_sounds.py [output-folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        peak = max(1e-9, max(abs(s) for s in samples))
        scale = 0.8 * 32767 / peak
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def frames(seconds):
    return int(seconds * RATE)


def impact(rng, seconds, cutoff, decay, body_hz=0.0):
    """A knock: low-passed noise with a fast decay, plus an optional body tone."""
    out, lp = [], 0.0
    a = min(1.0, 2 * math.pi * cutoff / RATE)
    for i in range(frames(seconds)):
        t = i / RATE
        lp += a * (rng.uniform(-1, 1) - lp)
        s = lp + (0.6 * math.sin(2 * math.pi * body_hz * t) if body_hz else 0.0)
        out.append(s * math.exp(-t * decay))
    return out


def reverb(samples, delay_s=0.045, feedback=0.45, taps=6):
    out = list(samples) + [0.0] * frames(delay_s * taps)
    d = frames(delay_s)
    for k in range(1, taps + 1):
        g = feedback ** k
        for i, s in enumerate(samples):
            out[i + k * d] += g * s
    return out


def groan(rng, seconds, f0, f1, rough):
    """A voice-like groan: a falling sawtooth with wobble and breath."""
    out, phase = [], 0.0
    n = frames(seconds)
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t + 6 * math.sin(2 * math.pi * 5.5 * t * seconds)
        phase += f / RATE
        saw = 2 * (phase % 1.0) - 1
        env = math.sin(math.pi * t) ** 0.6
        out.append(env * (0.7 * saw + rough * rng.uniform(-1, 1)))
    return out


def whoosh(rng, seconds, rising=True):
    """Band-passed noise whose centre sweeps (the teleport and the camera turn)."""
    out, lp, bp = [], 0.0, 0.0
    n = frames(seconds)
    for i in range(n):
        t = i / n
        f = 300 + 2500 * (t if rising else 1 - t)
        a = min(1.0, 2 * math.pi * f / RATE)
        x = rng.uniform(-1, 1)
        lp += a * (x - lp)
        bp += a * (lp - bp)
        out.append((lp - bp) * math.sin(math.pi * t))
    return out


def chime(freqs, seconds, decay=7.0):
    out = []
    for i in range(frames(seconds)):
        t = i / RATE
        s = 0.0
        for k, f in enumerate(freqs):
            start = k * 0.06
            if t >= start:
                s += math.sin(2 * math.pi * f * (t - start)) * math.exp(-(t - start) * decay)
        out.append(s)
    return out


def music(bars=4, bpm=96):
    """The background loop: a minor chord progression (bass, a soft pad and a
    plucked arpeggio) of whole bars, so the clip's end runs into its start."""
    beat = 60.0 / bpm
    n = frames(bars * 4 * beat)
    # A minor, F, C, E: root notes in Hz and the chord's intervals in semitones.
    chords = [(110.0, (0, 3, 7)), (87.31, (0, 4, 7)), (130.81, (0, 4, 7)), (82.41, (0, 4, 7))]
    out = [0.0] * n
    for bar in range(bars):
        root, intervals = chords[bar % len(chords)]
        notes = [root * 2 ** (k / 12.0) for k in intervals]
        start = frames(bar * 4 * beat)
        length = frames(4 * beat)
        for i in range(length):
            t = i / RATE
            env = min(1.0, t / 0.05, (length - i) / RATE / 0.05)
            pad = sum(math.sin(2 * math.pi * 2 * f * t) for f in notes) / 3
            bass = math.sin(2 * math.pi * root * t) * (0.6 + 0.4 * math.exp(-(t % beat) * 6))
            out[start + i] += env * (0.35 * pad + 0.6 * bass)
        # Eighth-note arpeggio over two octaves.
        for step in range(8):
            f = notes[step % 3] * (4 if step % 6 < 3 else 8)
            at = start + frames(step * beat / 2)
            for i in range(frames(beat / 2)):
                t = i / RATE
                if at + i < n:
                    out[at + i] += 0.25 * math.sin(2 * math.pi * f * t) * math.exp(-t * 9)
    return out


def recipes(rng):
    return {
        "impact_soft": impact(rng, 0.18, 900, 28, 140),
        "impact_normal": impact(rng, 0.22, 2500, 22, 220),
        "impact_reverb": reverb(impact(rng, 0.2, 2000, 20, 180)),
        "player_hurt": groan(rng, 0.45, 260, 150, 0.35),
        "zombie_rise": groan(rng, 0.9, 70, 120, 0.5),
        "zombie_groan": groan(rng, 0.8, 110, 75, 0.45),
        "zombie_attack": groan(rng, 0.5, 180, 90, 0.7),
        "camera_rotate": whoosh(rng, 0.15, rising=False),
        "teleport": whoosh(rng, 0.5, rising=True),
        "bullet_pickup": chime([660, 990], 0.35),
        "life_pickup": chime([523, 659, 784], 0.5),
        "pickup": chime([880], 0.25),
        "token_human_male": groan(rng, 0.35, 180, 140, 0.1),
        "token_human_female": groan(rng, 0.35, 320, 260, 0.1),
        "token_zombie_male": groan(rng, 0.5, 95, 70, 0.4),
        "token_zombie_female": groan(rng, 0.5, 170, 120, 0.4),
        "bounce_ball": impact(rng, 0.12, 3500, 40, 420),
        "bounce_pickup": impact(rng, 0.12, 3000, 38, 600),
        "launch": impact(rng, 0.16, 1600, 26, 95),
        "music": music(),
    }


def pixie_recipes(rng):
    """The pixies' own sounds, from a random source of their own so the other clips stay as they were."""
    return {
        "pixie_spawn": chime([1319, 1760, 2093], 0.45),
        "pixie_moan": groan(rng, 0.8, 620, 430, 0.12),
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20261226)
    clips = recipes(rng)
    clips.update(pixie_recipes(random.Random(20270102)))
    for name, samples in clips.items():
        write(os.path.join(out_dir, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
