#!/usr/bin/env bash
# The main job: installs what is missing, builds the release module and tool, and renders the
# sample colour chart through the effect into out/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -- -j"$(nproc)"

tool=build/release/chromasift
chart=samples/colour_chart.png
mkdir -p out
if [ ! -f "$chart" ]; then
    chart=out/colour_chart.png
    "$tool" chart -o "$chart"
fi

# The reds and oranges of the chart: a hue band across red (345 to 27 degrees), leaving out the
# greys and the palest colours.
select=(--hue-start 0 --hue-end 30 --hue-offset 345 --saturation-start 100)
"$tool" render "$chart" -o out/chart_selection.png --show selection-only "${select[@]}" \
    --review out/chart_review.png
"$tool" render "$chart" -o out/chart_selected_footage.png --show selected-footage "${select[@]}"
"$tool" curves -o out/chart_curves.png "${select[@]}" --quiet

echo
echo "Rendered $chart through the effect (${select[*]}):"
echo "  out/chart_selection.png         the selection as grey levels"
echo "  out/chart_selected_footage.png  the chart weighted by the selection"
echo "  out/chart_review.png            review sheet: input, selection, footage, highlight"
echo "  out/chart_curves.png            the hue, saturation and lightness weights"
