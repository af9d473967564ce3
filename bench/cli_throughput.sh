#!/usr/bin/env bash
# Side-by-side throughput of PNG sequences: chromasift (matte and footage) against FFmpeg's
# colorkey, 48 frames of 1920x1080 and of 3840x2160. Installs what it needs when missing (Debian
# packages only), builds the release tree, then runs bench/cli_throughput.py, which generates the
# frames with FFmpeg and prints one table per size.
#
#   bench/cli_throughput.sh [--build DIR] [--work DIR] [--frames N] [--repeats N] [--sizes WxH,...]
#
# --build: the build tree (default build/release, configured with the release preset when it
# does not exist); --work: where the frames and the outputs go (default build/throughput). The
# other options pass through to cli_throughput.py (see its --help). Not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/release_tree.sh
release_tree_arguments "$@"

scripts/install_deps.sh ffmpeg
release_tree_build chromasift VT_Chromasift

exec /usr/bin/python3 bench/cli_throughput.py --build "$build" "${passed[@]+"${passed[@]}"}"
