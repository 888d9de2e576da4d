#!/usr/bin/env python3
"""Writes the game's sample sounds and its three audio mixers into content/audio: a short
synthesised WAV for every clip the game and its data play, and MapAudioMixer, GameAudioMixer and
IntroAudioMixer with the groups and exposed volumes the audio managers and music rows name.

    tools/audio/make_audio.py
"""
import json
import math
import pathlib
import random
import struct
import wave

ROOT = pathlib.Path(__file__).resolve().parents[2]
RATE = 16000

# Clip -> (kind, seconds, pitch in Hz). Kinds: tone (a plucked note), chirp (a rising note),
# noise (a burst), siren (a wailing tone), tune (a looping four-note phrase).
CLIPS = {
    "click1": ("tone", 0.05, 1200), "click2": ("tone", 0.05, 1000), "click3": ("tone", 0.06, 900),
    "bonus1": ("chirp", 0.3, 700), "coins1": ("tone", 0.2, 1800), "chest1": ("chirp", 0.4, 300),
    "chestOpening1": ("chirp", 0.6, 220), "fireworks1": ("noise", 0.8, 0), "purchase1": ("chirp", 0.35, 500),
    "tutorial": ("tone", 0.3, 660),
    "cash_van_siren_loop": ("siren", 1.0, 700), "cash_van_siren_short": ("siren", 0.4, 700),
    "cash_van_siren_off": ("tone", 0.2, 400),
    "tyre_squeal_a": ("siren", 0.4, 2400), "tyre_squeal_b": ("siren", 0.5, 2100),
    "panel_crunch": ("noise", 0.3, 0), "boom_small": ("noise", 0.4, 0), "boom_medium": ("noise", 0.7, 0),
    "boom_large": ("noise", 1.0, 0),
    "engine_rev_light": ("chirp", 0.6, 90), "engine_rev_diesel": ("chirp", 0.8, 60),
    "horn_toot": ("tone", 0.3, 440), "horn_double": ("tone", 0.5, 392),
    "music_map": ("tune", 2.0, 262), "music_minigame": ("tune", 2.0, 330), "music_intro": ("tune", 2.0, 196),
}
# The chest's count-up climbs a scale, one clip a step.
for step in range(10):
    CLIPS[f"card_collect_p{step}"] = ("tone", 0.12, round(523 * 2 ** (step / 12)))

# Every mixer has the audio managers' master groups ("Master" is every mixer's root); each one's music volume is the one its music row
# exposes, and the game's has the junction's effects group.
MIXERS = {
    "MapAudioMixer": "MapMusicVolume",
    "GameAudioMixer": "JunctionMusicVolume",
    "IntroAudioMixer": "IntroMusicVolume",
}


def samples(kind, seconds, pitch, rng):
    count = int(RATE * seconds)
    for i in range(count):
        t = i / RATE
        fade = min(1.0, (count - i) / (0.01 * RATE))
        if kind == "tone":
            value = math.sin(2 * math.pi * pitch * t) * math.exp(-6 * t / seconds)
        elif kind == "chirp":
            value = math.sin(2 * math.pi * pitch * t * (1 + t / seconds)) * (1 - t / seconds)
        elif kind == "noise":
            value = (rng.random() * 2 - 1) * math.exp(-5 * t / seconds)
        elif kind == "siren":
            value = math.sin(2 * math.pi * pitch * t + 3 * math.sin(2 * math.pi * 3 * t))
        else:
            note = pitch * (1, 1.25, 1.5, 1.25)[int(t * 2) % 4]
            value = 0.6 * math.sin(2 * math.pi * note * t) * (1 - (t * 2) % 1 * 0.5)
        yield max(-1.0, min(1.0, 0.5 * value * fade))


def write_wav(path, kind, seconds, pitch, rng):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(v * 32767)) for v in samples(kind, seconds, pitch, rng)))


def mixer(music_volume):
    groups = [{"name": "MasterMusic", "parent": "Master"}, {"name": "MasterSfx", "parent": "Master"},
              {"name": "Music", "parent": "MasterMusic"}, {"name": "Effects", "parent": "MasterSfx"}]
    parameters = [{"name": "MasterVolume", "group": "Master", "value": 0},
                  {"name": "MasterMusicVolume", "group": "MasterMusic", "value": 0},
                  {"name": "MasterSfxVolume", "group": "MasterSfx", "value": 0},
                  {"name": music_volume, "group": "Music", "value": 0}]
    return {"groups": groups, "parameters": parameters}


def main():
    out = ROOT / "content/audio"
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(7)
    for name, (kind, seconds, pitch) in sorted(CLIPS.items()):
        write_wav(out / f"{name}.wav", kind, seconds, pitch, rng)
    for name, volume in MIXERS.items():
        (out / f"{name}.mixer.json").write_text(json.dumps(mixer(volume), indent=1) + "\n")


if __name__ == "__main__":
    main()
