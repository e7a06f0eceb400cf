#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The programs without a window load no Qt Widgets, directly or through a
# library they link: each program's resolved libraries (ldd) must not hold
# libQt6Widgets, and every library must be found, so that none is left out
# of the look.
# Usage: no-widgets-test.sh PROGRAM...
set -u
status=0
for program in "$@"; do
    if ! libraries=$(ldd "$program" 2>&1); then
        echo "FAIL: ldd cannot read $program: $libraries"
        status=1
        continue
    fi
    if printf '%s\n' "$libraries" | grep -q 'not found'; then
        echo "FAIL: $program has libraries that are not found:"
        printf '%s\n' "$libraries" | grep 'not found'
        status=1
    fi
    if printf '%s\n' "$libraries" | grep -q 'libQt6Widgets'; then
        echo "FAIL: $program loads Qt Widgets:"
        printf '%s\n' "$libraries" | grep 'libQt6Widgets'
        status=1
    else
        echo "ok: $(basename "$program") loads no Qt Widgets"
    fi
done
exit $status
