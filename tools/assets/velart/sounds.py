"""Every sound of the game: spoken praise (espeak-ng), short effects and
seamless loops synthesised here, and the background tune. Processed with sox
(filters, loudness) and encoded to mono MP3 with lame. Deterministic: fixed
seeds and sox in repeatable mode."""
import math
import os
import random
import shutil
import struct
import subprocess
import wave

from .registry import Asset, add, group

group("sounds")

RATE = 22050
BITRATE = "64"
TARGET_RMS_DB = -18.0      # every sound is brought to this loudness, then peak-limited

VOICE = ["-v", "en-us+f3", "-p", "68", "-s", "140", "-a", "150"]

# file name -> what is said (the file names keep their own spellings)
PRAISE = {
    "Amazing.mp3": "Amazing!", "Beautiful.mp3": "Beautiful!", "Brilliant.mp3": "Brilliant!",
    "Excillant.mp3": "Excellent!", "Fantastic.mp3": "Fantastic!", "Genius.mp3": "Genius!",
    "Good Job.mp3": "Good job!", "Good One.mp3": "Good one!", "Great.mp3": "Great!",
    "Intelligent.mp3": "Intelligent!", "Love Ir.mp3": "Love it!", "Lovely.mp3": "Lovely!",
    "Owsam.mp3": "Awesome!", "Pritty.mp3": "Pretty!", "Superb.mp3": "Superb!",
    "Thats Great.mp3": "That's great!", "Too Good.mp3": "Too good!", "Well Done.mp3": "Well done!",
}
# Said in the praise voice, exactly as the praise is made.
PROMPTS = {"AskGrownUp.mp3": "Ask a grown-up!"}
SPOKEN = {"ohono.mp3": ("Oh, no!", ["-p", "45", "-s", "115"], "a gentle, soft 'oh no' when a drop misses"),
          "TryAgain.mp3": ("Try again!", ["-p", "60", "-s", "130"], "a friendly voice saying 'try again'")}

DUR_VOICE = "0.4-2.0"
DUR_EFFECT = "0.05-1.5"
DUR_LOOP = "1.5-4.0"
DUR_MUSIC = "20-40"

for name, text in PRAISE.items():
    add(Asset(name, None, None, "sound-voice", "a warm voice saying '%s'" % text.rstrip("!"),
              "praise after a finished task; mono MP3", duration=DUR_VOICE, extra=dict(text=text)))
for name, text in PROMPTS.items():
    add(Asset(name, None, None, "sound-voice", "the praise voice saying '%s'" % text.rstrip("!"),
              "the grown-up's gate's prompt, for children who cannot read; mono MP3", duration=DUR_VOICE,
              extra=dict(text=text)))
for name, (text, _, what) in SPOKEN.items():
    add(Asset(name, None, None, "sound-voice", what, "mono MP3", duration=DUR_VOICE))

EFFECTS = {
    "Tap.mp3": "soft bubble pop for every tap",
    "chack.mp3": "rubbish landing in the bin: a thud with a short rattle",
    "touch.mp3": "something put in its place or picked up: a quick two-note plop",
    "done.mp3": "three rising bell notes (the home button)",
    "play_btn.mp3": "a springy rising 'boing' with a sparkle (the play button)",
    "Particle_sound.mp3": "a shower of twinkling bells (level start and decoration taps)",
    "texture_change.mp3": "a swoosh with two chime notes (new bed sheet or pillow)",
    "hint_chime.mp3": "one soft, quiet two-note chime when the hint hand first appears",
}
CALM = {"Rest.mp3": "a soft, slow lullaby of four low bell notes (the play timer's rest picture)"}
DUR_CALM = "1.5-4.0"
LOOPS = {
    "brush_fome.mp3": "scrubbing loop: a brush rubbing back and forth with soft foam pops",
    "shower.mp3": "running-water loop of a shower",
    "Cream_playing.mp3": "squishy cream loop for the green lawn brush",
    "suger_add.mp3": "fine sprinkling loop, like sugar or sand trickling, for the dust brush",
}
for name, what in EFFECTS.items():
    add(Asset(name, None, None, "sound-effect", what, "short mono MP3", duration=DUR_EFFECT))
for name, what in CALM.items():
    add(Asset(name, None, None, "sound-effect", what, "mono MP3, quiet and slow", duration=DUR_CALM))
for name, what in LOOPS.items():
    add(Asset(name, None, None, "sound-loop", what,
              "loops without a click: its end is crossfaded into its start; mono MP3", duration=DUR_LOOP))
add(Asset("Sparkloop.mp3", None, None, "music",
          "cheerful background tune: a plucked melody over C-G-Am-F chords, bass and a soft shaker, 120 bpm",
          "32 s, 16 bars; rendered three times round with its reverb and cut from the middle, so it loops "
          "cleanly; mono MP3", duration=DUR_MUSIC))


# ------------------------------------------------------------------ helpers
def _write_wav(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(x) for x in samples))
    k = 0.95 / peak if peak > 0.95 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, x * k)) * 32767)) for x in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def _sox(*args):
    subprocess.run(["sox", "-R", "-V1"] + list(args), check=True)


def _rms_db(path):
    out = subprocess.run(["sox", "-R", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[-1])
    raise RuntimeError("no RMS from sox for " + path)


def _finish(wav_in, mp3_out, tmp):
    """Loudness to the common target with a limiter, then mono MP3."""
    gain = TARGET_RMS_DB - _rms_db(wav_in)
    norm = os.path.join(tmp, "norm.wav")
    _sox(wav_in, "-r", str(RATE), "-c", "1", "-b", "16", norm, "gain", "-l", "%.2f" % gain)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", BITRATE, "-q", "2", norm, mp3_out], check=True)


class Synth:
    """A tiny deterministic mono mixer."""

    def __init__(self, seconds, seed):
        self.n = int(seconds * RATE)
        self.buf = [0.0] * self.n
        self.rng = random.Random(seed)

    def tone(self, t0, dur, f0, f1=None, amp=0.5, attack=0.005, decay=None, harmonics=((1, 1.0),), vib=0.0,
             vib_rate=6.0):
        f1 = f0 if f1 is None else f1
        i0 = int(t0 * RATE)
        n = int(dur * RATE)
        ph = 0.0
        for i in range(n):
            j = i0 + i
            if j >= self.n:
                break
            t = i / RATE
            f = f0 + (f1 - f0) * (i / n)
            if vib:
                f *= 1 + vib * math.sin(2 * math.pi * vib_rate * t)
            ph += 2 * math.pi * f / RATE
            env = min(1.0, t / attack) if attack > 0 else 1.0
            if decay:
                env *= math.exp(-t / decay)
            else:
                env *= max(0.0, 1 - i / n)
            s = 0.0
            for h, a in harmonics:
                s += a * math.sin(ph * h)
            self.buf[j] += amp * env * s

    def noise(self, t0, dur, amp=0.3, lp=0.5, hp=0.0, decay=None, attack=0.002, mod=None):
        """Filtered noise: lp/hp are one-pole coefficients (0..1, higher = brighter)."""
        i0 = int(t0 * RATE)
        n = int(dur * RATE)
        y = 0.0
        lo = 0.0
        for i in range(n):
            j = i0 + i
            if j >= self.n:
                break
            t = i / RATE
            x = self.rng.uniform(-1, 1)
            y += lp * (x - y)
            lo += hp * (y - lo)
            v = y - lo if hp else y
            env = min(1.0, t / attack) if attack > 0 else 1.0
            if decay:
                env *= math.exp(-t / decay)
            if mod:
                env *= mod(t)
            self.buf[j] += amp * env * v


def _crossfade_loop(buf, loop_n):
    """buf holds loop_n + x samples; fold the extra x onto the start so the
    loop's end runs straight into its start."""
    x = len(buf) - loop_n
    out = buf[:loop_n]
    for i in range(x):
        a = i / x
        out[i] = buf[loop_n + i] * (1 - a) + out[i] * a
    return out


# ------------------------------------------------------------------ effects
def fx_tap():
    s = Synth(0.14, "tap")
    s.tone(0, 0.1, 900, 480, amp=0.6, attack=0.002, decay=0.03, harmonics=((1, 1.0), (2, 0.2)))
    s.noise(0, 0.01, amp=0.15, lp=0.6)
    return s.buf


def fx_chack():
    s = Synth(0.42, "chack")
    s.tone(0, 0.3, 150, 55, amp=0.8, attack=0.002, decay=0.08)
    s.noise(0.0, 0.06, amp=0.5, lp=0.35, decay=0.02)
    for k, t in enumerate((0.06, 0.1, 0.15, 0.19)):
        s.noise(t, 0.04, amp=0.3 / (k + 1), lp=0.8, hp=0.3, decay=0.012)
        s.tone(t, 0.05, 1800 + k * 300, amp=0.08, decay=0.015)
    return s.buf


def fx_touch():
    s = Synth(0.24, "touch")
    s.tone(0, 0.08, 520, 700, amp=0.5, attack=0.003, decay=0.04)
    s.tone(0.07, 0.14, 780, 1000, amp=0.5, attack=0.003, decay=0.05)
    return s.buf


BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.15), (4.2, 0.06))


def fx_done():
    s = Synth(0.8, "done")
    for k, f in enumerate((1046.5, 1318.5, 1568.0)):
        s.tone(k * 0.11, 0.55, f, amp=0.32, attack=0.004, decay=0.16, harmonics=BELL)
    return s.buf


def fx_play():
    s = Synth(0.6, "play")
    s.tone(0, 0.38, 260, 900, amp=0.5, attack=0.01, decay=0.25, vib=0.06, vib_rate=14,
           harmonics=((1, 1.0), (2, 0.25)))
    for k, f in enumerate((1568.0, 2093.0)):
        s.tone(0.3 + k * 0.08, 0.25, f, amp=0.18, decay=0.08, harmonics=BELL)
    return s.buf


def fx_particle():
    s = Synth(0.95, "glitter")
    notes = [1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0]
    r = random.Random("glitter")
    for k in range(11):
        t = k * 0.055 + r.uniform(0, 0.02)
        s.tone(t, 0.35, r.choice(notes), amp=0.16, attack=0.002, decay=0.09, harmonics=BELL)
    return s.buf


def fx_texture():
    s = Synth(0.7, "swoosh")
    s.noise(0, 0.32, amp=0.5, lp=0.25, hp=0.05, attack=0.12, decay=0.12)
    for k, f in enumerate((1174.7, 1568.0)):
        s.tone(0.2 + k * 0.12, 0.4, f, amp=0.25, decay=0.12, harmonics=BELL)
    return s.buf


def fx_rest():
    s = Synth(3.0, "rest")
    for k, f in enumerate((659.3, 587.3, 523.3, 392.0)):
        s.tone(k * 0.55, 1.6, f, amp=0.22, attack=0.03, decay=0.55, harmonics=BELL)
    return s.buf


def fx_hint():
    s = Synth(0.7, "hint")
    for k, f in enumerate((880.0, 1174.7)):
        s.tone(k * 0.16, 0.5, f, amp=0.12, attack=0.01, decay=0.18, harmonics=BELL)
    return s.buf


# ------------------------------------------------------------------ loops
def loop_brush():
    L, X = 2.0, 0.25
    s = Synth(L + X, "brush")
    # strokes back and forth, 4 per second; a brush is bright noise
    s.noise(0, L + X, amp=0.55, lp=0.8, hp=0.35,
            mod=lambda t: 0.25 + 0.75 * abs(math.sin(math.pi * 4 * t)) ** 0.6)
    r = random.Random("foampops")
    for _ in range(14):
        t = r.uniform(0, L + X - 0.1)
        s.tone(t, 0.06, r.uniform(900, 1600), r.uniform(1600, 2400), amp=0.08, decay=0.015)
    return _crossfade_loop(s.buf, int(L * RATE))


def loop_shower():
    L, X = 3.0, 0.4
    s = Synth(L + X, "shower")
    s.noise(0, L + X, amp=0.5, lp=0.55, hp=0.08, mod=lambda t: 0.85 + 0.15 * math.sin(2 * math.pi * 0.7 * t))
    s.noise(0, L + X, amp=0.25, lp=0.15, mod=lambda t: 0.9 + 0.1 * math.sin(2 * math.pi * 1.3 * t))
    r = random.Random("drops")
    for _ in range(30):
        t = r.uniform(0, L + X - 0.1)
        s.tone(t, 0.05, r.uniform(1200, 2600), r.uniform(600, 1000), amp=0.05, decay=0.012)
    return _crossfade_loop(s.buf, int(L * RATE))


def loop_cream():
    L, X = 2.0, 0.25
    s = Synth(L + X, "cream")
    s.noise(0, L + X, amp=0.5, lp=0.12, hp=0.02,
            mod=lambda t: 0.35 + 0.65 * abs(math.sin(math.pi * 2 * t)) ** 1.5)
    r = random.Random("squish")
    for k in range(6):
        t = k * (L / 6) + r.uniform(0, 0.05)
        s.tone(t, 0.22, r.uniform(180, 240), r.uniform(320, 420), amp=0.18, attack=0.02, decay=0.08,
               harmonics=((1, 1.0), (2, 0.3)))
    return _crossfade_loop(s.buf, int(L * RATE))


def loop_sugar():
    L, X = 2.0, 0.25
    s = Synth(L + X, "sugar")
    r = random.Random("grains")
    for _ in range(420):
        t = r.uniform(0, L + X - 0.01)
        s.noise(t, 0.006, amp=r.uniform(0.15, 0.6), lp=0.9, hp=0.5, decay=0.0015)
    s.noise(0, L + X, amp=0.08, lp=0.9, hp=0.6)
    return _crossfade_loop(s.buf, int(L * RATE))


# ------------------------------------------------------------------ music
def _midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def music_cycle():
    """One 32 s cycle, returned as note events (start, dur, midi, kind)."""
    bpm = 120
    beat = 60.0 / bpm
    bar = 4 * beat
    chords = [(48, [60, 64, 67]), (43, [59, 62, 67]), (45, [60, 64, 69]), (41, [60, 65, 69])]  # C G Am F
    # an eight-bar tune in C, each bar 8 eighth-notes (None = rest)
    tune_a = [[72, None, 76, 79, 76, None, 72, None], [74, None, 79, 83, 79, None, 74, None],
              [76, 74, 72, 76, 81, None, 79, None], [77, 76, 74, 72, 74, None, None, None],
              [72, 72, 76, 79, 84, None, 79, None], [74, 74, 79, 83, 86, None, 83, None],
              [81, 79, 76, 79, 81, 84, 83, 81], [79, 77, 76, 74, 72, None, None, None]]
    tune_b = [[79, None, 76, None, 72, 74, 76, None], [79, None, 74, None, 71, 72, 74, None],
              [76, None, 72, None, 69, 71, 72, 76], [77, None, 72, None, 69, 72, 74, None],
              [79, 81, 79, 76, 72, None, 76, None], [74, 76, 74, 71, 67, None, 71, None],
              [72, 74, 76, 79, 81, 79, 76, 74], [72, None, None, None, 67, None, 72, None]]
    ev = []
    for b in range(16):
        t0 = b * bar
        root, triad = chords[b % 4]
        ev.append((t0, beat * 1.8, root, "bass"))
        ev.append((t0 + 2 * beat, beat * 1.8, root + 7, "bass"))
        for k in range(4):
            for j, n in enumerate(triad):
                if k % 2 == 1:
                    ev.append((t0 + k * beat + j * 0.012, beat * 0.9, n, "pad"))
        for k in range(8):
            ev.append((t0 + k * beat / 2, 0.05, 0, "shaker" if k % 2 else "tick"))
        tune = (tune_a if b < 8 else tune_b)[b % 8]
        for k, n in enumerate(tune):
            if n is not None:
                ev.append((t0 + k * beat / 2, beat * 0.9, n, "lead"))
    return ev, 16 * bar


def render_music():
    ev, cycle = music_cycle()
    rounds = 3
    s = Synth(cycle * rounds + 2.0, "music")
    for r in range(rounds):
        off = r * cycle
        for (t, d, n, kind) in ev:
            if kind == "lead":
                s.tone(off + t, d + 0.25, _midi(n), amp=0.22, attack=0.004, decay=0.22,
                       harmonics=((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08)))
            elif kind == "bass":
                s.tone(off + t, d, _midi(n), amp=0.3, attack=0.01, decay=0.35, harmonics=((1, 1.0), (2, 0.3)))
            elif kind == "pad":
                s.tone(off + t, d, _midi(n), amp=0.07, attack=0.02, decay=0.25, harmonics=((1, 1.0), (2, 0.2)))
            elif kind == "shaker":
                s.noise(off + t, d, amp=0.08, lp=0.9, hp=0.6, decay=0.02)
            else:
                s.tone(off + t, 0.08, 140, 60, amp=0.18, decay=0.03)
    return s.buf, cycle


# ------------------------------------------------------------------ build
MAKERS = {"Tap.mp3": fx_tap, "chack.mp3": fx_chack, "touch.mp3": fx_touch, "done.mp3": fx_done,
          "play_btn.mp3": fx_play, "Particle_sound.mp3": fx_particle, "texture_change.mp3": fx_texture, "Rest.mp3": fx_rest,
          "hint_chime.mp3": fx_hint,
          "brush_fome.mp3": loop_brush, "shower.mp3": loop_shower, "Cream_playing.mp3": loop_cream,
          "suger_add.mp3": loop_sugar}


def build_all(res_dir, tmp_dir):
    os.makedirs(tmp_dir, exist_ok=True)
    raw = os.path.join(tmp_dir, "raw.wav")
    cooked = os.path.join(tmp_dir, "cooked.wav")
    done = 0
    for name, text in list(PRAISE.items()) + list(PROMPTS.items()):
        subprocess.run(["espeak-ng"] + VOICE + ["-w", raw, text], check=True)
        # warm it up a little: trim the silence, lift the lows, a touch of room
        _sox(raw, cooked, "highpass", "90", "equalizer", "250", "1q", "2", "treble", "2",
             "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
             "reverb", "12", "50", "40", "pad", "0.04", "0.12")
        _finish(cooked, os.path.join(res_dir, name), tmp_dir)
        done += 1
    for name, (text, extra, _) in SPOKEN.items():
        args = ["-v", "en-us+f3", "-a", "140"] + extra
        subprocess.run(["espeak-ng"] + args + ["-w", raw, text], check=True)
        _sox(raw, cooked, "highpass", "90", "equalizer", "250", "1q", "2",
             "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
             "reverb", "12", "50", "40", "pad", "0.04", "0.12")
        _finish(cooked, os.path.join(res_dir, name), tmp_dir)
        done += 1
    for name, fn in MAKERS.items():
        _write_wav(raw, fn())
        if name in LOOPS:
            shutil.copy(raw, cooked)           # loops get no pad or fade: their ends must meet
        else:
            _sox(raw, cooked, "fade", "0.002", "0", "0.02", "pad", "0.005", "0.02")
        _finish(cooked, os.path.join(res_dir, name), tmp_dir)
        done += 1
    buf, cycle = render_music()
    _write_wav(raw, buf)
    # reverb over all three rounds, then keep the middle one: it starts with the
    # previous round's tail, exactly as it does when it loops
    _sox(raw, cooked, "reverb", "25", "50", "60", "trim", "%.4f" % cycle, "%.4f" % cycle)
    _finish(cooked, os.path.join(res_dir, "Sparkloop.mp3"), tmp_dir)
    done += 1
    print("sounds: %d written" % done)
