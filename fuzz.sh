#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for the given
# seconds (default 60). Each starts from its seed corpus in fuzz/corpus/ and
# keeps what it learns in build-fuzz/corpus/; a crash, hang or leak stops the
# run and is saved in build-fuzz/findings/.
#   ./fuzz.sh [seconds] [target ...]     targets: macjapanese settings pagesetup monthfile outputslip printqueue
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(macjapanese settings pagesetup monthfile outputslip printqueue)
fi

./scripts/install-deps --fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLEDGERPINE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/findings
status=0
for target in "${targets[@]}"; do
  work=build-fuzz/corpus/$target
  mkdir -p "$work"
  # Month and output-slip files are records of 160 bytes: room for a hundred.
  max_len=4096
  case $target in monthfile|outputslip) max_len=16000 ;; settings) max_len=8192 ;; esac
  echo "== $target: ${seconds}s"
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
      "build-fuzz/fuzz/fuzz_$target" "$work" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 2>"build-fuzz/$target.log"; then
    echo "   finding: see build-fuzz/$target.log and build-fuzz/findings/"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$target.log" | sed 's/^/   /' || true
done
exit $status
