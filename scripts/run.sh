#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRINTA_BUILD_TESTS=OFF
cmake --build "$build"

# Helpers the program talks to start here, in the background, before the
# program; add each one's process id to helper_pids so it stops with the
# program.
helper_pids=()
stop_helpers() {
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_helpers EXIT

"$build/bin/ovrinta_desktop"
