#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client. Arguments go to the client;
# with none it runs offline on the shipped data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
export BUILD_DIR="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
if [ $# -eq 0 ]; then set -- --offline; fi
exec "$BUILD_DIR/app/client" --resources "$root/resources" --streaming "$root/streaming" "$@"
