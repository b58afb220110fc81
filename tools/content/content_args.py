"""The command line of the content generators: --out DIR names the assets folder a generator
writes into (and, for those that edit a scene in place, reads it from); by default the
repository's assets/.

    args = content_args.parse(__doc__)
    path = os.path.join(args.out, "Screens", "Port.prefab.json")
"""
import argparse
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
