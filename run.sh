#!/usr/bin/env bash
# Installs what is missing, builds Ledgerpine and starts it.
# Arguments go to the program, e.g. ./run.sh --app-dir DIR
# ./run.sh --install-launcher builds it and puts its launcher and icon in the
# user's applications menu instead (~/.local/share), pointing at this build.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ledgerpine

if [ "${1:-}" = "--install-launcher" ]; then
  exec ./scripts/install-launcher build/ledgerpine
fi

exec ./build/ledgerpine "$@"
