#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package ovrinta_<version>_<arch>.deb in build/package/:
# a release build for the prefix /usr (without tests), then cpack -G DEB.
# Usage: scripts/package.sh [further cmake options]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
build=build/package
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DOVRINTA_BUILD_TESTS=OFF \
  -DOVRINTA_BUILD_BENCHMARKS=OFF "${launcher[@]}" "$@"
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB -B "$PWD")
ls "$build"/ovrinta_*.deb
