#!/usr/bin/env python3
"""Checks that the content a generator writes is the content committed under assets/: runs
the generator into a copy of the assets folder and names every file it wrote otherwise (or
newly). Exit status 1 when one is stale, 2 when the generator fails.

    tools/content/check_current.py GENERATOR.py [ITS ARGUMENTS...]
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

# The checks run from the source tree: no compiled modules left beside the generators.
sys.dont_write_bytecode = True
import content_args  # noqa: E402


def stale_files(committed, written):
    """The files under `written` that are missing from `committed` or differ from it."""
    stale = []
    for folder, _, files in os.walk(written):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, written)
            theirs = os.path.join(committed, relative)
            if not os.path.isfile(theirs) or not filecmp.cmp(path, theirs, shallow=False):
                stale.append(relative)
    return sorted(stale)


def main(argv):
    if not argv:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    generator = os.path.join(os.path.dirname(os.path.abspath(__file__)), argv[0])
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "assets")
        shutil.copytree(content_args.ASSETS, copy)
        run = subprocess.run([sys.executable, "-B", generator, "--out", copy] + argv[1:])
        if run.returncode != 0:
            print("%s failed (exit status %d)" % (argv[0], run.returncode), file=sys.stderr)
            return 2
        stale = stale_files(content_args.ASSETS, copy)
    for relative in stale:
        print("%s: assets/%s is not what it writes (run tools/content/%s)" % (argv[0], relative, " ".join(argv)),
              file=sys.stderr)
    if not stale:
        print("%s: its content is current" % argv[0])
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
