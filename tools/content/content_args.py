"""The command line of the content generators: --out DIR names the assets folder a generator
writes into (and, for those that edit a scene in place, reads it from); by default the
repository's assets/.

    args = content_args.parse(__doc__)
    path = os.path.join(args.out, "Screens", "Port.prefab.json")
"""
import argparse
import json
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def parse(doc, argv=None, options=None):
    """The generator's arguments; options(parser) adds a generator's own."""
    parser = argparse.ArgumentParser(description=doc.strip().splitlines()[0])
    parser.add_argument("--out", metavar="DIR", default=ASSETS,
                        help="the assets folder to write into (default: the repository's, %(default)s)")
    if options:
        options(parser)
    return parser.parse_args(argv)


def read_scene(assets, name):
    """The scene document Scenes/<name>.scene.json of the assets folder, for a generator that
    edits it in place; write_scene puts it back in the form the scenes are kept in."""
    with open(scene_path(assets, name), encoding="utf-8") as f:
        return json.load(f)


def write_scene(assets, name, scene):
    with open(scene_path(assets, name), "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


def scene_path(assets, name):
    return os.path.join(assets, "Scenes", name + ".scene.json")
