#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages the project needs and that are missing.
# Usage: scripts/install-deps.sh run|test
# As root it runs apt-get itself; otherwise it prints the apt-get line and fails.
set -euo pipefail

build_and_run=(
  cmake ninja-build g++ pkgconf
  qt6-base-dev qt6-svg-dev qt6-pdf-dev
  libzint-dev libqrencode-dev librlottie-dev libusb-1.0-0-dev libsqlite3-dev
  libcpp-httplib-dev libssl-dev openssl
  fonts-wqy-microhei
  libjpeg-dev  # JPEGs to print are decoded row by row, only the rows a page needs
  libpng-dev  # zarvo-decode draws printer streams as PNG pictures
  qt6-translations-l10n  # Qt's own texts (context menus, standard buttons) in Chinese
)
tests=(
  clang-format  # the test command checks that every source is formatted
  ccache  # a second build of the same sources takes what the first compiled
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libzxing-dev
  netpbm libjpeg-turbo-progs  # reference decoders beside the print path benchmark
  xvfb xauth x11-utils  # the window title test reads _NET_WM_NAME in an X server of its own
  libreoffice-writer-nogui libreoffice-calc-nogui  # ovrinta-convert's conversions in the tests
  desktop-file-utils appstream  # the desktop entry and the AppStream metadata are validated
  dpkg-dev lintian  # the Debian package is built (dpkg-shlibdeps) and checked
  python3  # the include layer check (scripts/check-layers.py)
)

case "${1:-}" in
  run) wanted=("${build_and_run[@]}") ;;
  test) wanted=("${build_and_run[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them as root, then run this command again:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
