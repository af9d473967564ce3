#pragma once
// `chromasift render INPUT -o OUTPUT [options]`: one image, or a sequence with frame patterns and
// --frames, through the loaded effect; optionally a review sheet of every frame.

#include <memory>
#include <set>
#include <string>

#include "cli/command.h"
#include "cli/parameter_options.h"
#include "cli/tool_context.h"

namespace chromasift_cli {

class RenderCommand : public Command {
public:
    explicit RenderCommand(ToolContext& context) : context_(context) {}

    CLI::App* Register(CLI::App& tool) override;
    void Run() override;

    // Option words of the command itself, which no effect parameter may take.
    static std::set<std::string> ReservedWords();

private:
    ToolContext& context_;
    HostOptions host_;
    std::string input_;
    std::string output_;
    std::string frames_;
    std::string depth_;
    std::string review_;
    std::unique_ptr<ParameterOptions> parameters_;
};

}  // namespace chromasift_cli
