#pragma once
// `chromasift curves -o curves.png [parameter options]`: a picture of what start, end, climax,
// soften and offset do. The weights are measured by rendering strips across each channel's full
// scale through the module itself, the other two channels opened to their full range with soften
// 0, so the picture is exactly what the effect does at the chosen depth.

#include <memory>
#include <set>
#include <string>

#include "cli/command.h"
#include "cli/parameter_options.h"
#include "cli/tool_context.h"

namespace chromasift_cli {

class CurvesCommand : public Command {
public:
    explicit CurvesCommand(ToolContext& context) : context_(context) {}
    CLI::App* Register(CLI::App& tool) override;
    void Run() override;

    static std::set<std::string> ReservedWords();

private:
    ToolContext& context_;
    HostOptions host_;
    std::string output_;
    std::string depth_ = "8";
    int width_ = 720;
    std::unique_ptr<ParameterOptions> parameters_;
};

}  // namespace chromasift_cli
