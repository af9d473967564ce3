#!/usr/bin/env bash
# Side-by-side timing of one UHD RGBA frame in 8-bit, 16-bit and float: chromasift against OpenCV,
# FFmpeg and a parallel copy, at one thread and at all. Installs what it needs when missing (Debian
# packages only), builds the release tree, then runs bench/compare_tools.py, which prints a table
# per depth and the goals.
#
#   bench/compare_tools.sh [--build DIR] [--work DIR] [--frames N] [--repeats N] [--threads N]
#
# --build: the build tree (default build/release, configured with the release preset when it
# does not exist); --work: where the frame and the outputs go (default build/compare). The other
# options pass through to compare_tools.py (see its --help). Not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/release_tree.sh
release_tree_arguments "$@"

# The build's own packages and the tools compared; then the tool, the module and the host-path
# benchmark. The Debian interpreter: python3-opencv and python3-numpy install for it, whatever
# python3 is first on the PATH.
python=/usr/bin/python3
scripts/install_deps.sh ffmpeg python3-opencv python3-numpy
release_tree_build chromasift VT_Chromasift host_path_bench

exec "$python" bench/compare_tools.py --build "$build" "${passed[@]+"${passed[@]}"}"
