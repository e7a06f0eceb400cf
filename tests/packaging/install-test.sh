#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The installed programs, away from the source and build trees:
#   install-test.sh SOURCE_DIR BUILD_DIR
# installs the build into a temporary folder (cmake --install), then, with
# both trees hidden under empty folders (a mount namespace of its own),
# starts the installed ovrinta_desktop offscreen until the dashboard is
# drawn, compares its pictures with the build tree's, and prints a picture
# with the installed ovrinta-cli through the installed catalogue service to
# the virtual printer.
set -euo pipefail

source_dir=$(realpath "$1")
build_dir=$(realpath "$2")

if [ "${OVRINTA_INSTALL_TEST_PHASE:-}" != hidden ]; then
  work=$(mktemp -d /tmp/ovrinta-install-test.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  DESTDIR="$work/root" cmake --install "$build_dir" --prefix /opt/ovrinta >"$work/install.log"

  # The build tree's pictures, for comparison.
  mkdir -p "$work/reference" "$work/reference-home"
  chmod 700 "$work/reference-home"
  env -i PATH=/usr/bin:/bin HOME="$work/reference-home" QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/reference-home" OVRINTA_CATALOGUE_HOST=127.0.0.1:9 \
    "$build_dir/bin/ovrinta_desktop" --screenshots "$work/reference"

  export OVRINTA_INSTALL_TEST_PHASE=hidden OVRINTA_INSTALL_TEST_WORK="$work"
  if unshare -rm true 2>/dev/null; then
    unshare -rm "$0" "$@"
  else
    echo "no mount namespace here: the trees stay visible"
    "$0" "$@"
  fi
  exit 0
fi

# --- inside: the trees are out of reach -----------------------------------
work=$OVRINTA_INSTALL_TEST_WORK
# An empty folder over each tree (the build tree may lie inside the source tree).
for tree in "$source_dir" "$build_dir"; do
  [ -d "$tree" ] && mount -t tmpfs -o size=1m ovrinta-hidden "$tree" 2>/dev/null || true
done
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if [ -e "$build_dir/bin/ovrinta_desktop" ]; then echo "note: the build tree is still reachable"; fi

prefix=$work/root/opt/ovrinta
libdir=$(cd "$prefix" && ls -d lib/*-linux-gnu | head -n 1)
for file in bin/ovrinta_desktop bin/ovrinta-cli bin/ovrinta-catalogue bin/ovrinta-convert \
  bin/ovrinta-pdf-render \
  bin/zarvo-decode bin/zarvo-print "$libdir/libApp.so.1" "$libdir/libOvrintaCore.so.1" \
  "$libdir/libOvrintaPrint.so.1" \
  "$libdir/libzarvo-mac.so.1" share/ovrinta/assets.rcc \
  share/ovrinta/sample-catalogue/allModelInfo.json share/ovrinta/make-certificate.sh \
  share/applications/ovrinta.desktop share/metainfo/com.ovrinta.Ovrinta.metainfo.xml \
  share/icons/hicolor/scalable/apps/ovrinta.svg share/icons/hicolor/48x48/apps/ovrinta.png \
  share/icons/hicolor/128x128/apps/ovrinta.png share/icons/hicolor/256x256/apps/ovrinta.png \
  share/man/man1/ovrinta-cli.1.gz share/man/man1/ovrinta-catalogue.1.gz \
  share/man/man1/zarvo-decode.1.gz share/man/man1/zarvo-print.1.gz; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
[ -e "$work/root/etc/udev/rules.d/60-zarvo-printer.rules" ] || fail "the udev rule is not installed"

# Run paths relative to the programs themselves.
for program in ovrinta_desktop ovrinta-cli zarvo-print; do
  runpath=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
  [ "$runpath" = "\$ORIGIN/../$libdir" ] || fail "$program has the run path '$runpath'"
done

home=$work/home
mkdir -p "$home" "$work/shots" "$work/jobs"
chmod 700 "$home"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    OVRINTA_CATALOGUE_HOST="${catalogue_host:-127.0.0.1:9}" ${certificate:+OVRINTA_CA_CERTS="$certificate"} \
    ZARVO_VIRTUAL_PRINTER="$work/jobs" "$@"
}

# The desktop program: splash and dashboard as in the build tree.
run "$prefix/bin/ovrinta_desktop" --screenshots "$work/shots" 2>"$work/desktop.log" ||
  fail "ovrinta_desktop ended with $?: $(cat "$work/desktop.log")"
if grep -i "error loading font\|assets are missing" "$work/desktop.log"; then
  fail "ovrinta_desktop did not find its assets"
fi
for picture in splash dashboard; do
  [ -s "$work/shots/$picture.png" ] || fail "no $picture.png"
  cmp -s "$work/shots/$picture.png" "$work/reference/$picture.png" ||
    fail "the installed program draws $picture.png unlike the build tree's"
done

# The command line through the installed catalogue service to the virtual printer.
"$prefix/share/ovrinta/make-certificate.sh" "$work/cert" >/dev/null 2>&1
"$prefix/bin/ovrinta-catalogue" --data "$prefix/share/ovrinta/sample-catalogue" \
  --cert "$work/cert.pem" --key "$work/cert.key" --port 0 >"$work/catalogue.out" 2>/dev/null &
catalogue=$!
trap 'kill $catalogue 2>/dev/null || true' EXIT
for _ in $(seq 1 200); do
  grep -q "Listening on" "$work/catalogue.out" && break
  kill -0 $catalogue 2>/dev/null || fail "the catalogue service did not start"
  sleep 0.1
done
certificate=$work/cert.pem
catalogue_host=$(sed -n 's|Listening on https://\([^/]*\)/.*|\1|p' "$work/catalogue.out")
[ -n "$catalogue_host" ] || fail "the catalogue service did not say where it listens"
run "$prefix/bin/ovrinta-cli" print-image "$prefix/share/ovrinta/sample-catalogue/images/print.png" \
  --model ZV-80 --width 30 --height 30 || fail "ovrinta-cli print-image ended with $?"
[ -s "$work/jobs/job-0001.bin" ] || fail "no print job"
run "$prefix/bin/zarvo-decode" "$work/jobs/job-0001.bin" >/dev/null || fail "the job does not decode"

# Without the installed assets the program says so and stops: nothing else
# (a build tree, a path compiled in) stands in for them.
mv "$prefix/share/ovrinta/assets.rcc" "$work/assets.rcc.aside"
if run "$prefix/bin/ovrinta_desktop" --screenshots "$work/shots" 2>"$work/missing.log"; then
  fail "ovrinta_desktop started without its assets"
fi
grep -q "^ovrinta_desktop: the program's assets are missing (looked for .*share/ovrinta/assets.rcc" \
  "$work/missing.log" || fail "no clear message without the assets: $(cat "$work/missing.log")"
echo "installed programs work from $prefix"
