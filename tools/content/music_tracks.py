#!/usr/bin/env python3
"""Writes the music: two short looped tracks per list (menu, exploration, battle) as small
Ogg Vorbis clips (assets/Sounds/Music/<list>_<n>.ogg), each a few bars of plucked notes
over a drone synthesised by sox (Debian package sox). The scenes "start" and "mainmenu"
place the MusicManager that lists them (clipMenu, clipExploration, clipBattle).

    tools/content/music_tracks.py [--out DIR]
"""
import os
import subprocess
import tempfile

import content_args

RATE = "11025"
NOTE_SECONDS = {"menu": 0.5, "exploration": 0.4, "battle": 0.25}
# List -> tracks; a track is (drone note, melody notes).
TRACKS = {
    "menu": [("C3", ["C4", "E4", "G4", "E4", "A4", "G4", "E4", "D4"]),
             ("F3", ["F4", "A4", "C5", "A4", "G4", "E4", "F4", "C4"])],
    "exploration": [("D3", ["D4", "F4", "A4", "D5", "C5", "A4", "F4", "E4", "D4", "A3"]),
                    ("G2", ["G3", "B3", "D4", "G4", "F4", "D4", "B3", "A3", "G3", "D4"])],
    "battle": [("A2", ["A3", "A3", "C4", "A3", "E4", "D4", "C4", "B3"] * 2),
               ("E2", ["E3", "G3", "E3", "B3", "A3", "G3", "F#3", "E3"] * 2)],
}
FOLDER = "Sounds/Music"


def sox(*arguments):
    subprocess.run(["sox", "-R", *arguments], check=True)


def track(list_name, drone, melody, out_path):
    note = NOTE_SECONDS[list_name]
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, n in enumerate(melody):
            part = os.path.join(tmp, f"n{i:02}.wav")
            sox("-n", "-r", RATE, "-c", "1", part, "synth", str(note), "pluck", n, "fade", "q", "0.005", str(note), "0.05")
            parts.append(part)
        tune = os.path.join(tmp, "tune.wav")
        sox(*parts, tune)
        length = note * len(melody)
        bed = os.path.join(tmp, "bed.wav")
        sox("-n", "-r", RATE, "-c", "1", bed, "synth", str(length), "triangle", drone, "vol", "0.25",
            "tremolo", "0.5", "30")
        sox("-m", tune, bed, "-C", "-1", out_path, "gain", "-n", "-3")


def main():
    assets = content_args.parse(__doc__).out
    folder = os.path.join(assets, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, tracks in TRACKS.items():
        for i, (drone, melody) in enumerate(tracks):
            track(name, drone, melody, os.path.join(folder, f"{name}_{i + 1}.ogg"))


if __name__ == "__main__":
    main()
