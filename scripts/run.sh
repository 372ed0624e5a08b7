#!/bin/bash
# Installs what is missing, builds Terev and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTEREV_BENCH=OFF
cmake --build build -j"$(nproc)" --target terev
exec ./build/src/terev "$@"
