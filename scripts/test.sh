#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With SANITIZE=1 the build
# uses the address and undefined-behaviour sanitizers (build-asan/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
if [ "${SANITIZE:-0}" = "1" ]; then
  export BUILD_DIR="${BUILD_DIR:-$root/build-asan}"
  bash "$root/scripts/build.sh" -DFARM_SANITIZE=ON -DFARM_BUILD_BENCH=OFF
else
  export BUILD_DIR="${BUILD_DIR:-$root/build}"
  bash "$root/scripts/build.sh"
fi
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 300
