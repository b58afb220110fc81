#!/usr/bin/env python3
"""Writes the sound resource: the crew's spoken lines as small Ogg Vorbis clips
(assets/Sounds/Lines/<group>/<kind>.ogg), spoken by espeak-ng and trimmed and encoded by
sox, and the resource object assets/SoundManager.prefab.json that holds one SoundPack per
kind under the SoundGroup object of its group (the group's name is also the folder of the
voice-over clips "VO_<code>/<group>/<kind>"), with the voice template
assets/Sounds/Voice.prefab.json; and the crash sounds of ships against ships, rocks and
sand (assets/Sounds/Crash/*.ogg, shaped noise made by sox) with their resource object
assets/CrashSound.prefab.json; and the thunder of the storms' lightning
(assets/Sounds/Thunder/*.ogg, a crack and a long low rumble of shaped noise); and the sea
monster's rising and attack (assets/Sounds/Kraken/*.ogg); and the crackle of burning oil
(assets/Sounds/Fire/burning.ogg); and the ambience around the player's
ship (assets/Sounds/Ambience/*.ogg: wind, storm and water loops, seagull cries, wood
creaks, sails being set, and the four drum beats). Both tools come from Debian
(packages espeak-ng, sox).

    tools/content/sound_lines.py [--out DIR]             # clips and resources
    tools/content/sound_lines.py --resource [--out DIR]  # the resources only
"""
import json
import os
import subprocess
import sys
import tempfile

import content_args

# Groups: name -> (minimum delay between any two of its lines in seconds, no overlap).
GROUPS = {
    "Line": (2.0, True),
    "Combat": (0.0, True),
    "Boarding": (0.0, True),
    "ShipCondition": (1.0, True),
    "Sailing": (0.0, True),
    "Miscellaneous": (0.0, True),
}

# Kinds: (value, name, group, pack delay in seconds, volume factor, pitch spread %, words).
KINDS = [
    (51, "land_ho", "Line", 20, 1.0, 0, "Land ho!"),
    (52, "run_aground", "Line", 10, 1.0, 0, "We've run aground!"),
    (53, "ship_horizon", "Line", 30, 1.0, 0, "Sail on the horizon!"),
    (54, "enemy_horizon", "Line", 30, 1.0, 0, "Enemy on the horizon!"),
    (55, "wreckage_horizon", "Line", 30, 1.0, 0, "Wreckage ahead!"),
    (56, "survivor_horizon", "Line", 30, 1.0, 0, "Survivors in the water!"),
    (57, "barrels_warning", "Line", 15, 1.0, 0, "Barrels in the water, steer clear!"),
    (58, "item_found", "Line", 0, 1.0, 0, "Look what we found!"),
    (59, "treasure_island_found", "Line", 20, 1.0, 0, "Treasure island, captain!"),
    (101, "oil_out", "Combat", 1, 1.0, 0, "Oil overboard!"),
    (102, "powder_barrel_out", "Combat", 1, 1.0, 0, "Powder barrel away!"),
    (103, "start_armed", "Combat", 3, 1.0, 0, "Man the guns!"),
    (104, "set_ammo", "Combat", 1, 0.8, 10, "Aye!"),
    (105, "fire", "Combat", 2, 1.0, 10, "Fire!"),
    (106, "under_attack", "Combat", 20, 1.0, 0, "We're under attack!"),
    (107, "enemy_sunk", "Combat", 0, 1.0, 0, "Enemy sunk!"),
    (108, "kraken_summon", "Combat", 0, 1.0, 0, "Rise from the deep!"),
    (151, "throw_hooks", "Boarding", 0, 1.0, 0, "Throw the hooks!"),
    (152, "hooks_incoming", "Boarding", 0, 1.0, 0, "Hooks incoming!"),
    (153, "boarding_player_attack", "Boarding", 3, 1.0, 10, "Attack!"),
    (154, "boarding_enemy_attack", "Boarding", 3, 1.0, 10, "They're coming!"),
    (155, "boarding_saber", "Boarding", 2, 1.0, 10, "Sabres!"),
    (156, "boarding_pistols", "Boarding", 2, 1.0, 10, "Pistols!"),
    (157, "boarding_muskets", "Boarding", 2, 1.0, 10, "Muskets!"),
    (158, "boarding_falconets", "Boarding", 2, 1.0, 10, "Falconets!"),
    (159, "boarding_fail", "Boarding", 0, 1.0, 0, "Fall back!"),
    (160, "boarding_win", "Boarding", 0, 1.0, 0, "The ship is ours!"),
    (201, "ship_damage_20", "ShipCondition", 10, 1.0, 0, "The hull is badly damaged!"),
    (202, "ship_damage_10", "ShipCondition", 10, 1.0, 0, "We're taking water, captain!"),
    (203, "ship_damage_0", "ShipCondition", 0, 1.0, 0, "We've lost a ship!"),
    (204, "repair_sails", "ShipCondition", 10, 1.0, 0, "The sails need repair!"),
    (205, "repair_front_sail", "ShipCondition", 10, 1.0, 0, "The fore sails are torn!"),
    (206, "repair_back_sail", "ShipCondition", 10, 1.0, 0, "The aft sails are torn!"),
    (207, "front_sail_destroyed", "ShipCondition", 10, 1.0, 0, "The fore sails are gone!"),
    (208, "back_sail_destroyed", "ShipCondition", 10, 1.0, 0, "The aft sails are gone!"),
    (209, "zero_canonballs", "ShipCondition", 10, 1.0, 0, "Out of cannonballs!"),
    (210, "zero_chainballs", "ShipCondition", 10, 1.0, 0, "Out of chain shot!"),
    (211, "zero_grapeshots", "ShipCondition", 10, 1.0, 0, "Out of grapeshot!"),
    (212, "zero_bombs", "ShipCondition", 10, 1.0, 0, "Out of bombs!"),
    (251, "stop_sail", "Sailing", 2, 1.0, 0, "Furl the sails!"),
    (252, "set_sail", "Sailing", 2, 1.0, 0, "Set sail!"),
    (253, "full_speed_sail", "Sailing", 5, 1.0, 0, "Full sail!"),
    (254, "in_irons", "Sailing", 15, 1.0, 0, "We're in irons, captain!"),
    (255, "cast_anchor", "Sailing", 2, 1.0, 0, "Drop anchor!"),
    (256, "weigh_anchor", "Sailing", 2, 1.0, 0, "Weigh anchor!"),
    (301, "rum", "Miscellaneous", 0, 1.0, 0, "How about some rum, captain?"),
    (302, "rum_drinked", "Miscellaneous", 0, 1.0, 0, "Rum for the crew!"),
    (303, "new_mission", "Miscellaneous", 0, 1.0, 0, "A new mission!"),
    (304, "mission_updated", "Miscellaneous", 0, 1.0, 0, "Our orders have changed."),
    (305, "treasure_found", "Miscellaneous", 0, 1.0, 0, "Treasure!"),
    (306, "treasure_fail", "Miscellaneous", 0, 1.0, 0, "Nothing here."),
    (307, "check_out", "Miscellaneous", 2, 1.0, 0, "Captain, look!"),
    (308, "mission_succeed", "Miscellaneous", 0, 1.0, 0, "Victory!"),
    (309, "mission_failed", "Miscellaneous", 0, 1.0, 0, "We have failed."),
    (310, "trade_crew_for_cargo", "Miscellaneous", 0, 1.0, 0, "A fair trade."),
]

# Crash sounds: list -> [(clip name, sox synthesis and shaping arguments)].
CRASHES = {
    "crashShip": [("ship", ["synth", "0.7", "brownnoise", "lowpass", "900", "fade", "q", "0.01", "0.7", "0.6"])],
    "crashRock": [("rock", ["synth", "0.6", "pinknoise", "lowpass", "2500", "fade", "q", "0.005", "0.6", "0.55",
                            "tremolo", "18", "60"])],
    "crashSand": [("sand", ["synth", "1.0", "brownnoise", "lowpass", "450", "fade", "t", "0.15", "1.0", "0.8"])],
}

# Thunder clips (the rain curtain's lightning picks one at random): clip name -> sox arguments.
THUNDER = [
    ("near", ["synth", "3.0", "brownnoise", "lowpass", "320", "tremolo", "3", "70", "fade", "p", "0.02", "3.0", "2.4"]),
    ("far", ["synth", "3.5", "brownnoise", "lowpass", "180", "tremolo", "1.7", "60", "fade", "t", "0.4", "3.5", "2.6"]),
]

# The sea monster's sounds (its template's clipShow and clipAttack): clip name -> sox arguments.
KRAKEN = [
    ("rise", ["synth", "2.5", "brownnoise", "lowpass", "260", "tremolo", "5", "50", "fade", "t", "0.8", "2.5", "1.2"]),
    ("attack", ["synth", "1.8", "brownnoise", "lowpass", "700", "tremolo", "9", "80", "fade", "p", "0.05", "1.8", "1.0"]),
]

# The crackle of burning oil on the water (the template "FireOnWater"; it loops): clip name ->
# sox arguments.
FIRE = [
    ("burning", ["synth", "3", "brownnoise", "highpass", "300", "lowpass", "3000", "tremolo", "13", "70",
                 "tremolo", "2.3", "40", "fade", "t", "0.05", "3", "0.05"]),
]

# The ambience around the player's ship (the sea scene's ShipAmbience object and its drums):
# clip name -> sox arguments. The wind, storm and water clips loop.
AMBIENCE = [
    ("wind", ["synth", "6", "pinknoise", "lowpass", "700", "tremolo", "0.35", "45", "fade", "t", "0.3", "6", "0.3"]),
    ("storm", ["synth", "6", "brownnoise", "lowpass", "1100", "tremolo", "0.9", "65", "fade", "t", "0.3", "6", "0.3"]),
    ("water", ["synth", "4", "pinknoise", "highpass", "250", "lowpass", "2600", "tremolo", "0.7", "55",
               "fade", "t", "0.3", "4", "0.3"]),
    ("seagull1", ["synth", "0.45", "sine", "1900-1150", "tremolo", "22", "55", "fade", "q", "0.02", "0.45", "0.2"]),
    ("seagull2", ["synth", "0.8", "sine", "1600-2100", "tremolo", "17", "60", "repeat", "1",
                  "fade", "q", "0.02", "1.6", "0.3"]),
    ("creak1", ["synth", "0.7", "sawtooth", "95-70", "lowpass", "1400", "tremolo", "32", "90",
                "fade", "q", "0.05", "0.7", "0.3"]),
    ("creak2", ["synth", "0.9", "sawtooth", "70-110", "lowpass", "1100", "tremolo", "24", "85",
                "fade", "q", "0.08", "0.9", "0.4"]),
    ("creak3", ["synth", "0.5", "square", "120-90", "lowpass", "900", "tremolo", "40", "90",
                "fade", "q", "0.03", "0.5", "0.25"]),
    ("sails1", ["synth", "1.2", "pinknoise", "bandpass", "1200", "900", "tremolo", "11", "70",
                "fade", "t", "0.05", "1.2", "0.5"]),
    ("sails2", ["synth", "1.5", "pinknoise", "bandpass", "900", "700", "tremolo", "8", "75",
                "fade", "t", "0.05", "1.5", "0.6"]),
    ("drum0", ["synth", "0.5", "sine", "95-45", "fade", "q", "0.003", "0.5", "0.45"]),
    ("drum1", ["synth", "0.4", "sine", "140-60", "fade", "q", "0.003", "0.4", "0.36"]),
    ("drum2", ["synth", "0.6", "sine", "75-38", "fade", "q", "0.003", "0.6", "0.55"]),
    ("drum3", ["synth", "0.3", "brownnoise", "lowpass", "1800", "fade", "q", "0.002", "0.3", "0.28"]),
]

CLIP_FOLDER = "Sounds/Lines"
THUNDER_FOLDER = "Sounds/Thunder"
KRAKEN_FOLDER = "Sounds/Kraken"
AMBIENCE_FOLDER = "Sounds/Ambience"
FIRE_FOLDER = "Sounds/Fire"
CRASH_FOLDER = "Sounds/Crash"
VOICE_TEMPLATE = "Sounds/Voice"


def speak(words, out_path):
    """One line: spoken at 11025 Hz mono, leading and trailing silence cut, Vorbis at the
    lowest quality (about 3 to 6 KiB a line)."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "line.wav")
        subprocess.run(["espeak-ng", "-v", "en", "-s", "170", "-w", raw, words], check=True)
        subprocess.run(["sox", "-R", raw, "-r", "11025", "-c", "1", "-C", "-1", out_path,
                        "silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02", "1%", "reverse"],
                       check=True)


def synth(arguments, out_path):
    subprocess.run(["sox", "-R", "-n", "-r", "11025", "-c", "1", "-C", "-1", out_path, *arguments, "gain", "-n", "-3"],
                   check=True)


def thunder(assets):
    os.makedirs(os.path.join(assets, THUNDER_FOLDER), exist_ok=True)
    for name, arguments in THUNDER:
        synth(arguments, os.path.join(assets, THUNDER_FOLDER, name + ".ogg"))


def kraken(assets):
    os.makedirs(os.path.join(assets, KRAKEN_FOLDER), exist_ok=True)
    for name, arguments in KRAKEN:
        synth(arguments, os.path.join(assets, KRAKEN_FOLDER, name + ".ogg"))


def crash_resource():
    component = {"type": "CrashSound"}
    for field, clips in CRASHES.items():
        component[field] = [f"{CRASH_FOLDER}/{name}" for name, _ in clips]
    return {"object": {"name": "CrashSound",
                       "components": [{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0.8,
                                       "minDistance": 20, "maxDistance": 400}, component]}}


def resource():
    groups = []
    for name, (delay, no_overlap) in GROUPS.items():
        packs = []
        for value, kind, group, pack_delay, volume, pitch, _ in KINDS:
            if group != name:
                continue
            packs.append({"name": kind, "components": [{
                "type": "SoundPack", "fields": {"type": value}, "clip": [f"{CLIP_FOLDER}/{group}/{kind}"],
                "delay": pack_delay, "volumeMul": volume, "pitchVariationInPercent": pitch}]})
        groups.append({"name": name,
                       "components": [{"type": "SoundGroup", "delay": delay, "dontOverlapSounds": no_overlap}],
                       "children": packs})
    return {"object": {"name": "SoundManager",
                       "components": [{"type": "SoundManager", "source": {"template": VOICE_TEMPLATE}}],
                       "children": groups}}


def voice():
    return {"object": {"name": "Voice",
                       "components": [{"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0,
                                       "priority": 64}]}}


def write_json(path, document):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def fire(assets):
    os.makedirs(os.path.join(assets, FIRE_FOLDER), exist_ok=True)
    for name, arguments in FIRE:
        synth(arguments, os.path.join(assets, FIRE_FOLDER, name + ".ogg"))


def ambience(assets):
    os.makedirs(os.path.join(assets, AMBIENCE_FOLDER), exist_ok=True)
    for name, arguments in AMBIENCE:
        synth(arguments, os.path.join(assets, AMBIENCE_FOLDER, name + ".ogg"))


def main(argv):
    args = content_args.parse(__doc__, argv, lambda parser: parser.add_argument(
        "--resource", action="store_true", help="write the resource objects only, no clips"))
    only_resource, assets = args.resource, args.out
    if not only_resource:
        for _, kind, group, _, _, _, words in KINDS:
            folder = os.path.join(assets, CLIP_FOLDER, group)
            os.makedirs(folder, exist_ok=True)
            speak(words, os.path.join(folder, kind + ".ogg"))
        os.makedirs(os.path.join(assets, CRASH_FOLDER), exist_ok=True)
        for clips in CRASHES.values():
            for name, arguments in clips:
                synth(arguments, os.path.join(assets, CRASH_FOLDER, name + ".ogg"))
        thunder(assets)
        kraken(assets)
        fire(assets)
        ambience(assets)
    write_json(os.path.join(assets, "SoundManager.prefab.json"), resource())
    write_json(os.path.join(assets, VOICE_TEMPLATE + ".prefab.json"), voice())
    write_json(os.path.join(assets, "CrashSound.prefab.json"), crash_resource())


if __name__ == "__main__":
    main(sys.argv[1:])
