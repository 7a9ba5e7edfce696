#!/usr/bin/env bash
# Builds the Debian package of the build folder BUILD into OUT, for the tests
# that look at it and install it (package.build in CTest).
#   build-package.sh BUILD OUT
set -euo pipefail
build=$1
out=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not installed, so no package is built (scripts/install-deps installs it)"
  exit 77
fi
rm -rf "$out"
cd "$build"
cpack -G DEB -B "$out"
