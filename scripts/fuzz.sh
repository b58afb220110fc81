#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for a bounded time.
# Usage: scripts/fuzz.sh [total seconds, default 60]
# The build tree is build/fuzz (or $GALEBORN_FUZZ_BUILD_DIR); each target keeps its corpus
# there, so later runs start from what earlier ones found. A crash stops the script with
# the reproducer's path in the fuzzer's output. Seed inputs of a target, when it has any,
# are in fuzz/seeds/<target>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
total="${1:-60}"
dir="${GALEBORN_FUZZ_BUILD_DIR:-$root/build/fuzz}"

mapfile -t sources < <(find "$root/fuzz" -maxdepth 1 -name 'fuzz_*.cpp' | sort)
if [ "${#sources[@]}" -eq 0 ]; then
  echo "no fuzz targets" >&2
  exit 1
fi
targets=()
for src in "${sources[@]}"; do targets+=("$(basename "$src" .cpp)"); done
GALEBORN_FUZZ_BUILD_DIR="$dir" "$root/scripts/build.sh" fuzz "${targets[@]}"

each=$(( total / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1
for t in "${targets[@]}"; do
  corpus="$dir/corpus/$t"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$t" ] && seeds=("$root/fuzz/seeds/$t")
  echo "== fuzz $t (${each} s)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz/$t" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$dir/$t-" -print_final_stats=1 "$corpus" "${seeds[@]}"
done
echo "== fuzzing passed"
