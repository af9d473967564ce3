#pragma once
// `chromasift chart -o FILE`: writes the colour chart the project uses as its sample: twelve hues
// (every 30 degrees from red) at full, dark, light and half saturation, and a row of twelve
// greys from black to white.

#include <string>

#include "cli/command.h"
#include "cli/picture.h"

namespace chromasift_cli {

inline constexpr int kChartColumns = 12;
inline constexpr int kChartRows = 5;

// The chart with square patches of patch x patch pixels: 12 x patch wide, 5 x patch high.
Picture BuildColourChart(int patch);

class ChartCommand : public Command {
public:
    CLI::App* Register(CLI::App& tool) override;
    void Run() override;

private:
    std::string output_;
    int patch_ = 40;
};

}  // namespace chromasift_cli
