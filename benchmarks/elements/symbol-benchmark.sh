#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Encoding and painting one symbol at the printer's resolution beside the
# barcode library's command line (`zint`, Debian package zint) making the same
# symbol, in one run of symbol_render_benchmark; prints the time per symbol of
# each and their ratio. Without the command line only our times are printed.
# Usage: benchmarks/elements/symbol-benchmark.sh BUILD_DIR
# The build needs -DOVRINTA_BUILD_BENCHMARKS=ON.
set -euo pipefail

build=$(realpath "${1:?usage: symbol-benchmark.sh BUILD_DIR}")
program=$(find "$build" -name symbol_render_benchmark -type f -perm -u+x | head -n 1)
[ -n "$program" ] || { echo "symbol_render_benchmark is not built in $build" >&2; exit 1; }
if ! command -v zint >/dev/null; then
  echo "The zint program is not installed: only our times follow."
fi
results=$(mktemp)
trap 'rm -f "$results"' EXIT
QT_QPA_PLATFORM=offscreen "$program" --benchmark_format=json --benchmark_out="$results" \
  --benchmark_out_format=json >/dev/null
python3 - "$results" <<'PY'
import json, sys
# Names carry their settings after a slash ("zintQrCode/iterations:3/manual_time").
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
print(f"{'symbol':<12}{'ours (µs)':>12}{'zint (µs)':>12}{'zint / ours':>14}")
for name in ("Code128", "Ean13", "QrCode", "DataMatrix", "Pdf417", "Gs1_128"):
    ours = runs.get("render" + name)
    theirs = runs.get("zint" + name)
    if ours is None:
        continue
    ours_time = ours["real_time"]
    if theirs is None or theirs.get("error_occurred"):
        print(f"{name:<12}{ours_time:>12.1f}{'-':>12}{'-':>14}")
    else:
        theirs_time = theirs["real_time"]
        print(f"{name:<12}{ours_time:>12.1f}{theirs_time:>12.1f}{theirs_time / ours_time:>14.2f}")
PY
