#pragma once
// `chromasift render INPUT -o OUTPUT [options]`: one image, a sequence of frames, a movie or raw
// frames on standard input, through the loaded effect, into images, a sequence or raw frames on
// standard output; optionally a review sheet of every frame. Several frames are in flight at
// once; they are written in frame order.

#include <memory>
#include <set>
#include <string>

#include "cli/command.h"
#include "cli/image_file.h"
#include "cli/parameter_options.h"
#include "cli/tool_context.h"

namespace chromasift_cli {

class RenderCommand : public Command {
public:
    explicit RenderCommand(ToolContext& context) : context_(context) {}

    CLI::App* Register(CLI::App& tool) override;
    // Throws Interrupted when a signal stops the run.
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
    bool no_clobber_ = false;
    bool matte_ = false;
    int frames_in_flight_ = 0;  // 0: from the cores and the frame size
    int png_compression_ = kDefaultPngCompression;
    std::string size_;
    std::string pixel_format_;
    std::unique_ptr<ParameterOptions> parameters_;
};

}  // namespace chromasift_cli
