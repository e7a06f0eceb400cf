#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds the program and starts it.
#
# Unless told otherwise it runs without any outside service or printer: the
# local catalogue service (services/catalogue, sample catalogue) on a free
# loopback port, and the virtual printer, whose jobs land in
# build/virtual-printer/. OVRINTA_CATALOGUE_HOST=host[:port] uses another
# catalogue service; ZARVO_VIRTUAL_PRINTER= (empty) uses USB printers. When
# LibreOffice (soffice) is installed, the local conversion service
# (services/convert) converts office documents; OVRINTA_CONVERSION_HOST uses
# another one.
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

if [ -z "${OVRINTA_CATALOGUE_HOST:-}" ]; then
  certificate=build/certs/catalogue
  services/catalogue/make-certificate.sh "$certificate"
  address_file=$build/catalogue.address
  rm -f "$address_file"
  "$build/bin/ovrinta-catalogue" --data services/catalogue/sample-data \
    --cert "$certificate.pem" --key "$certificate.key" --port 0 \
    >"$address_file" 2>"$build/catalogue.log" &
  helper_pids+=($!)
  port=
  for _ in $(seq 50); do
    port=$(sed -n 's|^Listening on https://127\.0\.0\.1:\([0-9]*\)/qvx/$|\1|p' "$address_file")
    [ -n "$port" ] && break
    kill -0 "${helper_pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "The catalogue service did not start; see $build/catalogue.log" >&2
    exit 1
  fi
  export OVRINTA_CATALOGUE_HOST="127.0.0.1:$port"
  export OVRINTA_CA_CERTS="$PWD/$certificate.pem"
  echo "Catalogue service: https://$OVRINTA_CATALOGUE_HOST/qvx/ (log: $build/catalogue.log)"
fi

if [ -z "${OVRINTA_CONVERSION_HOST:-}" ] && command -v soffice >/dev/null; then
  certificate=build/certs/catalogue
  services/catalogue/make-certificate.sh "$certificate"
  address_file=$build/convert.address
  rm -f "$address_file"
  "$build/bin/ovrinta-convert" --cert "$certificate.pem" --key "$certificate.key" --port 0 \
    >"$address_file" 2>"$build/convert.log" &
  helper_pids+=($!)
  port=
  for _ in $(seq 50); do
    port=$(sed -n 's|^Listening on https://127\.0\.0\.1:\([0-9]*\)/.*$|\1|p' "$address_file")
    [ -n "$port" ] && break
    kill -0 "${helper_pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "The conversion service did not start; see $build/convert.log" >&2
    exit 1
  fi
  export OVRINTA_CONVERSION_HOST="127.0.0.1:$port"
  # Both local services use the same certificate; a trust file given by the
  # caller for another service is kept beside it.
  trust="$PWD/$certificate.pem"
  if [ -n "${OVRINTA_CA_CERTS:-}" ] && [ "$OVRINTA_CA_CERTS" != "$trust" ]; then
    cat "$OVRINTA_CA_CERTS" "$trust" >"$build/trust.pem"
    trust="$PWD/$build/trust.pem"
  fi
  export OVRINTA_CA_CERTS="$trust"
  echo "Conversion service: https://$OVRINTA_CONVERSION_HOST/ToPDF-API-dev/pdf/upload (log: $build/convert.log)"
fi

export ZARVO_VIRTUAL_PRINTER="${ZARVO_VIRTUAL_PRINTER-$PWD/build/virtual-printer}"
if [ -n "$ZARVO_VIRTUAL_PRINTER" ]; then
  mkdir -p "$ZARVO_VIRTUAL_PRINTER"
  echo "Virtual printer: jobs go to $ZARVO_VIRTUAL_PRINTER"
fi

"$build/bin/ovrinta_desktop"
