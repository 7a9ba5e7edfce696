#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in release mode, runs them
# and prints one table: each figure beside its floor or peer measured in the
# same run, with the ratio. The benchmarks' own output and the figures behind
# the table are kept in build-bench/results/.
#   ./bench.sh [benchmark option ...]   e.g. --benchmark_min_time=0.1 for a quick look
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGERPINE_BENCHMARKS=ON >/dev/null
# The program and what measures it; the tests are built by ./test.sh.
targets=(ledgerpine startup-timer calendar-peer)
for source in bench/bench_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build build-bench --target "${targets[@]}" >/dev/null

results=build-bench/results
rm -rf "$results"
mkdir -p "$results"
for source in bench/bench_*.cpp; do
  name=$(basename "$source" .cpp)
  echo "running $name" >&2
  QT_QPA_PLATFORM=offscreen "build-bench/bench/$name" --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json "$@" >"$results/$name.txt"
done

# Start-up: whole processes on one X server of their own, each with a fresh
# home and application folder so that nothing of the user's desktop counts.
echo "running start-up of the program and of a Qt calendar dialog (Xvfb)" >&2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/app" "$scratch/runtime"
chmod 700 "$scratch/runtime"
env -u QT_QPA_PLATFORMTHEME -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_DATA_HOME="$scratch/home/.local/share" XDG_CACHE_HOME="$scratch/home/.cache" \
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  build-bench/bench/startup-timer --runs 11 --out "$results/startup.json" \
  --case ledgerpine カレンダー "$PWD/build-bench/ledgerpine" --app-dir "$scratch/app" --now 2001-09-03T09:00:00 \
  --case peer "peer calendar" "$PWD/build-bench/bench/calendar-peer" >"$results/startup.txt"

perl bench/table.pl "$results" | tee "$results/table.md"
