#!/bin/sh
# Builds the sound loader's fuzz target with clang and runs it for a bounded time (default 30 s),
# seeded with the game's sounds and the test sounds.  Usage: run_fuzz.sh [seconds] [build folder]
# Exits non-zero when the fuzzer finds a crash, a leak, a hang or runaway memory; the input that
# did it is left in the build folder as crash-*, leak-*, timeout-* or oom-*.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-30}
build=${2:-$root/build-fuzz}

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

rm -rf "$build/seeds"
mkdir -p "$build/seeds" "$build/corpus"
cp "$root"/assets/*.ogg "$root"/assets/test/*.ogg "$build/seeds/"
# Fork mode runs the inputs in two child processes at once.  LeakSanitizer checks every input:
# whatever the decoder allocates for a stream lives in one buffer of ours.
# The allocator gives null for absurd sizes, as the C library does, so the decoder's own
# out-of-memory handling runs instead of the sanitizer stopping at the request.
ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  "$build/sound_loader_fuzz" -fork=2 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus" "$build/seeds"
