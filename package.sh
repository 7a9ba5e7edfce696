#!/usr/bin/env bash
# Installs what is missing, builds Ledgerpine for release and makes its Debian
# package, build-package/ledgerpine_<version>_<architecture>.deb. Install it
# with: sudo apt install ./build-package/ledgerpine_*.deb
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGERPINE_TESTS=OFF
cmake --build build-package
rm -f build-package/ledgerpine_*.deb
(cd build-package && cpack -G DEB)
echo "Package: $(ls "$PWD"/build-package/ledgerpine_*.deb)"
