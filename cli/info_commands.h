#pragma once
// `chromasift params`: the parameters the module registers, with their options, kinds, defaults
// and ranges. `chromasift about`: the module's about text.

#include "cli/command.h"
#include "cli/tool_context.h"

namespace chromasift_cli {

class ParamsCommand : public Command {
public:
    explicit ParamsCommand(ToolContext& context) : context_(context) {}
    CLI::App* Register(CLI::App& tool) override;
    void Run() override;

private:
    ToolContext& context_;
    HostOptions host_;
};

class AboutCommand : public Command {
public:
    explicit AboutCommand(ToolContext& context) : context_(context) {}
    CLI::App* Register(CLI::App& tool) override;
    void Run() override;

private:
    ToolContext& context_;
    HostOptions host_;
};

}  // namespace chromasift_cli
