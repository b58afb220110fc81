#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh [release|asan|tsan|fuzz|questtest] [ninja targets...]
# A tree is configured again whenever its options change (the kind's own or GALEBORN_CMAKE_OPTIONS).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
shift || true
case "$kind" in
  release) dir="$root/build/release"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    dir="$root/build/asan";    flags=(-DCMAKE_BUILD_TYPE=Debug -DGALEBORN_SANITIZE=ON -DGALEBORN_BENCH=OFF) ;;
  tsan)    dir="$root/build/tsan";    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALEBORN_SANITIZE_THREAD=ON -DGALEBORN_BENCH=OFF) ;;
  # The quest line's test build: the quest engine loads from a test address (tests only).
  questtest) dir="$root/build/questtest"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALEBORN_QUEST_TEST_LOADING=ON -DGALEBORN_BENCH=OFF) ;;
  # The libFuzzer targets need clang; scripts/fuzz.sh builds them here.
  fuzz)    dir="${GALEBORN_FUZZ_BUILD_DIR:-$root/build/fuzz}"
           flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                  -DGALEBORN_FUZZ=ON -DGALEBORN_BENCH=OFF) ;;
  *) echo "usage: $0 [release|asan|tsan|fuzz|questtest] [targets...]" >&2; exit 2 ;;
esac
# Extra configure options for this build tree, e.g. GALEBORN_CMAKE_OPTIONS="-DGALEBORN_FUZZ=ON".
read -r -a extra <<< "${GALEBORN_CMAKE_OPTIONS:-}"
flags+=("${extra[@]}")
# The options a tree was configured with are kept beside it; when they change, the tree is
# configured afresh, so that an option dropped from the list does not linger in the cache.
stamp="$dir/.galeborn-options"
wanted="${flags[*]}"
if [ ! -f "$dir/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  fresh=()
  [ -f "$dir/CMakeCache.txt" ] && fresh=(--fresh)
  cmake "${fresh[@]}" -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  printf '%s' "$wanted" > "$stamp"
fi
ninja -C "$dir" "$@"
