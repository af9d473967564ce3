#pragma once
// `chromasift sample IMAGE --at X,Y [--radius R]` or `--rect X,Y,W,H`: an eyedropper. It prints
// the render options that select the sampled colours, ready to paste.

#include <string>

#include "cli/command.h"
#include "cli/tool_context.h"

namespace chromasift_cli {

class SampleCommand : public Command {
public:
    explicit SampleCommand(ToolContext& context) : context_(context) {}
    CLI::App* Register(CLI::App& tool) override;
    void Run() override;

private:
    ToolContext& context_;
    HostOptions host_;
    std::string image_;
    std::string at_;
    std::string rect_;
    int radius_ = 2;
};

}  // namespace chromasift_cli
