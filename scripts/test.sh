#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

# Every C++ source follows the repository's .clang-format.
scripts/format.sh --check

# A compiler cache, where there is one, makes a second build of the same
# sources (another clone, another folder) cheap: paths are taken relative to
# the clone.
cache=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  # Precompiled headers (OVRINTA_PCH) are cached only when ccache may ignore
  # the macros and time stamps of a header made in this very build.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # A miss is compiled once, without a separate preprocessor run to hash
  # it: on an empty cache that costs a quarter less than the usual mode.
  export CCACHE_DEPEND=1
  cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The test build leaves out debug information: on a two-core machine that
# takes about a quarter off compiling and more off linking; the code is the
# same as in the program's own builds.
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVRINTA_BUILD_TESTS=ON -DOVRINTA_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" "${cache[@]}"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)"

# The printer library's fuzzers (libFuzzer needs clang), a few seconds each.
fuzz=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cache[@]}" \
  -DOVRINTA_BUILD_APP=OFF -DOVRINTA_BUILD_TESTS=OFF -DOVRINTA_BUILD_FUZZERS=ON -DOVRINTA_WERROR=ON
cmake --build "$fuzz" --target fuzzers
ctest --test-dir "$fuzz" --output-on-failure -j "$(nproc)"
