#!/usr/bin/env bash
# Installs every package the project needs on a Debian bookworm machine (run as root).
# Quick when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git lld
  libsimdjson-dev libfmt-dev libglm-dev libcurl4-openssl-dev libsqlite3-dev
  librecast-dev libcli11-dev libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
