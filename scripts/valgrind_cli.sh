#!/usr/bin/env bash
# Renders a short sequence through chromasift under valgrind's memcheck: the tool, the simulated
# host and the effect module it loads. Fails on any invalid access, use of uninitialised memory
# or leak (definitely or indirectly lost; "possibly lost" blocks, which the threads of system
# libraries leave, do not count).
#
#   scripts/valgrind_cli.sh [path/to/chromasift]
#
# Without an argument it uses build/debug/chromasift, building the debug preset first if needed.
# The module must lie beside the tool (as the build puts it). Needs valgrind; takes well under a
# minute. To see where an uninitialised value came from, add --track-origins=yes below.
set -euo pipefail
cd "$(dirname "$0")/.."

tool="${1:-}"
if [ -z "$tool" ]; then
    tool=build/debug/chromasift
    if [ ! -x "$tool" ]; then
        scripts/install_deps.sh
        cmake --preset debug >/dev/null
        cmake --build --preset debug --target chromasift VT_Chromasift
    fi
fi
if ! command -v valgrind >/dev/null 2>&1; then
    echo "error: valgrind is not installed (scripts/install_deps.sh installs it)" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

memcheck() {
    valgrind --quiet --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
        --num-callers=40 "$@"
}

# Small frames: the sample chart with 2-pixel patches, three frames of it and a layer.
"$tool" chart -o "$work/chart.png" --patch 2
for n in 1 2 3; do
    cp "$work/chart.png" "$work/in_000$n.png"
done
cp "$work/chart.png" "$work/layer.png"

echo "memcheck: a 16-bit After Effects sequence with an alternative layer and review sheets"
memcheck "$tool" render "$work/in_####.png" -o "$work/out_####.png" --frames 1-3 --depth 16 \
    --alternative-selection-layer "$work/layer.png" --review "$work/review.@.png" --threads 3 \
    --show selection-only --hue-end 120 --lightness-soften 1.5 --quiet

echo "memcheck: a float Premiere Pro sequence"
memcheck "$tool" render "$work/in_####.png" -o "$work/float_####.tif" --frames 1-2 --depth 32 \
    --host premiere --threads 2 --hue-start 200 --hue-end 40 --hue-offset 90 --quiet

for f in out_0001.png out_0003.png review.2.png float_0002.tif; do
    [ -s "$work/$f" ] || { echo "error: $f was not written" >&2; exit 1; }
done
echo "memcheck: no invalid access and no leak"
