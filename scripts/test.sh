#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds and runs
# the tests again with AddressSanitizer and UndefinedBehaviorSanitizer, the threaded
# tests under ThreadSanitizer, each fuzz target for a bounded time, and the benchmarks
# briefly as a smoke test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"

echo "== build (release)"
"$root/scripts/build.sh" release
echo "== tests (release)"
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs" --timeout 600

echo "== window tests (Xvfb, Mesa's software renderer)"
# The window tests need an X server: a virtual one, with Mesa drawing in software and
# SDL's silent audio driver (which still runs the mixing). Their screenshots stay in
# build/release/screenshots for a person to look at. Bounded in time.
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
if "${xvfb[@]}" true 2>/dev/null; then
  log="$root/build/release/window_tests.log"
  if ! timeout 600 "${xvfb[@]}" "$root/build/release/tests/window_tests" --gtest_brief=1 >"$log" 2>&1; then
    tail -n 150 "$log"
    exit 1
  fi
  grep -E '^\[  (PASSED|SKIPPED|FAILED) ' "$log" || true
else
  echo "window tests SKIPPED: no X server could be started (xvfb-run failed)"
  xvfb=()
fi

echo "== build (address + undefined behaviour sanitizers)"
"$root/scripts/build.sh" asan
echo "== tests (sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" --timeout 900

echo "== threaded tests (thread sanitizer)"
threaded=(platform_http_tests)
if compgen -G "$root/tests/net/*.cpp" >/dev/null; then threaded+=(net_tests); fi
# The test master server answers the library from threads of its own.
threaded+=(master_server_tests)
"$root/scripts/build.sh" tsan "${threaded[@]}"
for t in "${threaded[@]}"; do
  bin="$root/build/tsan/tests/$t"
  [ -x "$bin" ] || bin="$root/build/tsan/tools/servers/mastersrv/$t"
  TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" "$bin" --gtest_brief=1
done

echo "== fuzz targets (bounded)"
"$root/scripts/fuzz.sh" 60

echo "== game smoke run"
GALEBORN_SERVER_HOST=127.0.0.1:9 "$root/build/release/app/galeborn" --data-dir "$(mktemp -d)" --seconds 5 --seed 1

echo "== benchmarks (smoke)"
for b in "$root"/build/release/bench/bench_*; do
  case "$(basename "$b")" in bench_net_session|bench_render|bench_match) continue ;; esac
  [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
done
# The session library against ENet on 127.0.0.1, briefly; it checks every delivery and fails
# when one is wrong or missing.
out="$("$root/build/release/bench/bench_net_session" --seconds 0.1 2>&1)" || { echo "$out"; exit 1; }
# A 1v1 and a 2v2 match between game processes, briefly: the bytes each peer sends.
out="$(timeout 300 "$root/build/release/bench/bench_match" --seconds 2 2>&1)" || { echo "$out"; exit 1; }
# The sea with 60 ships drawn in a window, a few frames (it reports draw calls and times).
if [ ${#xvfb[@]} -gt 0 ]; then
  out="$(timeout 300 "${xvfb[@]}" "$root/build/release/bench/bench_render" --frames 20 2>&1)" || { echo "$out"; exit 1; }
  echo "$out" | grep -A3 '^bench_render:'
fi
echo "== all tests passed"
