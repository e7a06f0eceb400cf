#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every program answers --help and --version in the usual way and refuses a
# wrong argument with one line on standard error and a non-zero exit status:
#   program-options.sh VERSION PROGRAM...
set -uo pipefail
version=$1
shift
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Qt warns on standard error when there is no runtime folder.
export XDG_RUNTIME_DIR=$scratch
for program in "$@"; do
  name=$(basename "$program")
  # No display is needed for any of this.
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" --help >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ $status = 0 ] || fail "$name --help ended with $status: $(cat "$scratch/err")"
  grep -q "^usage: $name" "$scratch/out" || fail "$name --help shows no usage line"
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >"$scratch/out" 2>&1
  status=$?
  [ $status = 0 ] || fail "$name --version ended with $status"
  [ "$(cat "$scratch/out")" = "$name $version" ] || fail "$name --version says '$(cat "$scratch/out")'"
  for wrong in --no-such-option; do
    QT_QPA_PLATFORM=offscreen "$program" "$wrong" >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ $status != 0 ] || fail "$name $wrong ended with 0"
    [ "$(wc -l <"$scratch/err")" = 1 ] || fail "$name $wrong wrote: $(cat "$scratch/err")"
    grep -q "^$name: .*no-such-option" "$scratch/err" || fail "$name $wrong wrote: $(cat "$scratch/err")"
    [ ! -s "$scratch/out" ] || fail "$name $wrong wrote to standard output"
  done
done
exit $((failures > 0))
