#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Makes a self-signed certificate and its private key for a local catalogue
# service, unless both already exist. Nothing made here belongs in git.
# Usage: make-certificate.sh BASE [SUBJECT_ALT_NAMES]
#   writes BASE.pem (the certificate, to trust) and BASE.key (the key, owner-only)
#   SUBJECT_ALT_NAMES defaults to "DNS:localhost,IP:127.0.0.1,IP:::1"
set -euo pipefail

base=${1:?usage: make-certificate.sh BASE [SUBJECT_ALT_NAMES]}
names=${2:-DNS:localhost,IP:127.0.0.1,IP:0:0:0:0:0:0:0:1}

if [ -s "$base.pem" ] && [ -s "$base.key" ]; then
  exit 0
fi
mkdir -p "$(dirname "$base")"
umask 077
work=$(mktemp -d "$(dirname "$base")/.certificate.XXXXXX")
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 825 \
  -subj "/CN=Ovrinta local catalogue" -addext "subjectAltName=$names" \
  -keyout "$work/key" -out "$work/pem" 2>/dev/null
chmod 644 "$work/pem"
mv "$work/key" "$base.key"
mv "$work/pem" "$base.pem"
