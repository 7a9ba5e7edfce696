#!/usr/bin/env bash
# Installs what is missing, builds Ledgerpine and starts it.
# Arguments go to the program, e.g. ./run.sh --app-dir DIR
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ledgerpine
exec ./build/ledgerpine "$@"
