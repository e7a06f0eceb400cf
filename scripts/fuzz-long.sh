#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs each printer library fuzzer for minutes (FUZZ_SECONDS each, default
# 600) and merges the inputs that reach new code into the corpus kept in the
# repository (printer_library/fuzz/corpus/). Crashes are written to
# build/fuzz-long/ and stop the script.
# Usage: scripts/fuzz-long.sh [fuzzer...]   (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

build=build/fuzz-long
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOVRINTA_BUILD_APP=OFF -DOVRINTA_BUILD_TESTS=OFF -DOVRINTA_BUILD_FUZZERS=ON
cmake --build "$build" --target fuzzers

seconds="${FUZZ_SECONDS:-600}"
fuzzers=("$@")
[ ${#fuzzers[@]} -eq 0 ] && fuzzers=(fuzz_stream_decoder fuzz_bmp_reader fuzz_encoder)

for fuzzer in "${fuzzers[@]}"; do
  corpus="printer_library/fuzz/corpus/$fuzzer"
  found="$build/found/$fuzzer"
  mkdir -p "$found"
  echo "== $fuzzer: $seconds s"
  "$build/bin/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$build/" "$found" "$corpus"
  # Keep only what adds coverage beyond the corpus already committed.
  "$build/bin/$fuzzer" -merge=1 -close_fd_mask=3 "$corpus" "$found"
done
echo "Corpus changes (commit them): $(git status --short printer_library/fuzz/corpus | wc -l) files"
