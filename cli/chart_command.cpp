/*
 * Builds the sample chart in memory and writes it as a picture. BuildColourChart walks the grid
 * column by column, converts each hue and shade with HslToRgb and fills one square per cell, greys
 * last. Run checks the output path before it draws anything.
 */
#include "cli/chart_command.h"

#include <array>
#include <cmath>

#include "cli/output_file_check.h"

namespace chromasift_cli {

namespace {

// Hue in turns, saturation and lightness 0..1, to red, green and blue.
std::array<double, 3> HslToRgb(double hue, double saturation, double lightness) {
    // Chroma is the spread between the largest and smallest component, and m lifts all three to
    // the wanted lightness: red at lightness 0.25 has chroma 0.5 and m 0, giving (0.5, 0, 0).
    const double chroma = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
    // Dropping whole turns lets any finite hue pick one of the six sectors below; -0.25 counts as
    // 0.75.
    const double h6 = 6.0 * (hue - std::floor(hue));
    const double x = chroma * (1.0 - std::fabs(std::fmod(h6, 2.0) - 1.0));
    const double m = lightness - chroma / 2.0;
    std::array<double, 3> rgb{};
    switch (int(h6)) {
        case 0:
            rgb = {chroma, x, 0.0};
            break;
        case 1:
            rgb = {x, chroma, 0.0};
            break;
        case 2:
            rgb = {0.0, chroma, x};
            break;
        case 3:
            rgb = {0.0, x, chroma};
            break;
        case 4:
            rgb = {x, 0.0, chroma};
            break;
        default:
            rgb = {chroma, 0.0, x};
            break;
    }
    return {rgb[0] + m, rgb[1] + m, rgb[2] + m};
}

struct ChartRow {
    double saturation;
    double lightness;
};

// Top to bottom; together with the grey row these must match kChartRows, which fixes the picture's
// height.
constexpr ChartRow kColourRows[] = {{1.0, 0.5}, {1.0, 0.25}, {1.0, 0.75}, {0.5, 0.5}};

}  // namespace

Picture BuildColourChart(int patch) {
    Picture chart(kChartColumns * patch, kChartRows * patch);
    for (int column = 0; column < kChartColumns; ++column) {
        int row = 0;
        for (const ChartRow& shade : kColourRows) {
            const auto rgb =
                HslToRgb(double(column) / kChartColumns, shade.saturation, shade.lightness);
            chart.FillRect(column * patch, row * patch, patch, patch, rgb[0], rgb[1], rgb[2]);
            ++row;
        }
        // Dividing by one less than the column count makes the last column pure white; hues divide
        // by the full count, as a twelfth step would be red again.
        const double grey = double(column) / (kChartColumns - 1);
        chart.FillRect(column * patch, row * patch, patch, patch, grey, grey, grey);
    }
    return chart;
}

CLI::App* ChartCommand::Register(CLI::App& tool) {
    CLI::App* command =
        tool.add_subcommand("chart", "write the sample colour chart (8-bit) to try the effect on");
    command->add_option("-o,--output", output_, "the chart to write (PNG or TIFF)")->required();
    command->add_option("--patch", patch_, "side of one colour patch in pixels")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    return command;
}

void ChartCommand::Run() {
    CheckOutputFile(output_, host_sim::ChannelDepth::k8Bit, "-o");
    WritePicture(BuildColourChart(patch_), output_);
}

}  // namespace chromasift_cli
