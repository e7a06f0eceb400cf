#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Debian package builds from the build tree (cpack -G DEB), holds the
# desktop integration, manual pages and udev rule, and lintian reports no
# error:  package-test.sh BUILD_DIR
# Exit status 77 (skipped) when dpkg-deb, dpkg-shlibdeps or lintian is missing.
set -euo pipefail
build_dir=$1
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d /tmp/ovrinta-package-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
# A package of its own, so that the test leaves the build tree's package folder alone.
(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/ovrinta_*.deb)
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --contents "$deb" >"$work/contents"
missing=0
for file in ./usr/share/applications/ovrinta.desktop ./usr/share/metainfo/com.ovrinta.Ovrinta.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/ovrinta.svg ./usr/share/icons/hicolor/48x48/apps/ovrinta.png \
  ./usr/share/icons/hicolor/128x128/apps/ovrinta.png ./usr/share/icons/hicolor/256x256/apps/ovrinta.png \
  ./usr/share/man/man1/ovrinta-cli.1.gz ./usr/share/man/man1/ovrinta-catalogue.1.gz \
  ./usr/share/man/man1/zarvo-decode.1.gz ./usr/share/man/man1/zarvo-print.1.gz \
  /60-zarvo-printer.rules ./usr/bin/ovrinta_desktop ./usr/share/ovrinta/assets.rcc; do
  grep -q -- "$file\$" "$work/contents" || { echo "FAIL: the package lacks $file"; missing=1; }
done
[ "$(dpkg-deb --field "$deb" Package)" = ovrinta ] || { echo "FAIL: package name"; missing=1; }
[ "$(dpkg-deb --field "$deb" Version)" = "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")/\1/p' "$build_dir/CPackConfig.cmake")" ] ||
  { echo "FAIL: package version"; missing=1; }
dpkg-deb --field "$deb" Depends | grep -q fonts-wqy-microhei || { echo "FAIL: no font dependency"; missing=1; }
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no computed dependencies"; missing=1; }
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst | grep -q "udevadm control --reload-rules" ||
  { echo "FAIL: postinst does not reload udev rules"; missing=1; }
# Errors fail; warnings are listed.
lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -q "^E:" "$work/lintian"; then
  echo "FAIL: lintian reports errors"
  exit 1
fi
exit $missing
