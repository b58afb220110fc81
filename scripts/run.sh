#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it (in a window when a display is
# there, else headless; --headless keeps it headless). Arguments go to the
# game; see `scripts/run.sh --help`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release galeborn >/dev/null
exec "$root/build/release/app/galeborn" "$@"
