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
  share=${XDG_DATA_HOME:-$HOME/.local/share}
  program=$(pwd)/build/ledgerpine
  mkdir -p "$share/applications" "$share/icons/hicolor/scalable/apps"
  cp desktop/ledgerpine.svg "$share/icons/hicolor/scalable/apps/ledgerpine.svg"
  # The launcher names this build's program by its full path, in quotes so
  # that blanks are safe; characters the desktop entry format would need
  # escaped twice are refused rather than written wrongly.
  case $program in
    *[\"\`\$\\%]*|*$'\n'*)
      echo "The path $program holds a character a launcher cannot name (\" \` \$ \\ %); move the folder and try again." >&2
      exit 1 ;;
  esac
  entry=$(<desktop/ledgerpine.desktop.in)
  printf '%s\n' "${entry//@PROGRAM@/$program}" > "$share/applications/ledgerpine.desktop"
  command -v update-desktop-database >/dev/null && update-desktop-database "$share/applications" || true
  echo "Launcher installed: $share/applications/ledgerpine.desktop (starts $program)"
  exit 0
fi

exec ./build/ledgerpine "$@"
