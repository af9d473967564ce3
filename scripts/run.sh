#!/usr/bin/env bash
# The main job: installs what is missing, builds the release module and tool.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -- -j"$(nproc)"
echo "built the module code in build/release (the command-line renderer is not there yet)"
