#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The desktop entry and the AppStream metadata pass their validators
# (Debian's desktop-file-utils and appstream; scripts/install-deps.sh
# installs them):  validators-test.sh PACKAGING_DIR
# Exit status 77 (skipped) when a validator is not installed.
set -euo pipefail
packaging=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
desktop-file-validate "$packaging/ovrinta.desktop"
appstreamcli validate --no-net "$packaging/com.ovrinta.Ovrinta.metainfo.xml"
