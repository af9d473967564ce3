#include "cli/render_plan.h"

#include <filesystem>
#include <system_error>

#include "cli/cli_error.h"
#include "cli/frame_pattern.h"

namespace chromasift_cli {

namespace {

constexpr const char* kPatternHelp = "a frame pattern (#### or %04d)";
// More frames than any shot has: a typing slip, not a sequence to plan.
constexpr long kMaxFrames = 1000000;

}  // namespace

std::vector<FramePaths> PlanFrames(const RenderPaths& paths) {
    const auto input_pattern = FramePattern::Find(paths.input);
    if (paths.frames.empty()) {
        std::error_code error;
        if (input_pattern && !std::filesystem::exists(paths.input, error)) {
            throw CliError("INPUT '" + paths.input + "' holds " + kPatternHelp +
                           ": give the frames to render with --frames A-B");
        }
        FramePaths frame;
        frame.input = paths.input;
        frame.output = paths.output;
        frame.review = paths.review;
        frame.layers = paths.layers;
        return {frame};
    }

    const FrameRange range = ParseFrameRange(paths.frames);
    if (range.Count() > kMaxFrames) {
        throw CliError("--frames: " + paths.frames + " are more than " +
                       std::to_string(kMaxFrames) + " frames");
    }
    if (!input_pattern) {
        throw CliError("--frames needs " + std::string(kPatternHelp) + " in INPUT '" + paths.input +
                       "'");
    }
    const auto output_pattern = FramePattern::Find(paths.output);
    if (!output_pattern) {
        throw CliError("-o '" + paths.output + "' needs " + kPatternHelp +
                       " to hold a sequence of frames");
    }
    std::optional<FramePattern> review_pattern;
    if (!paths.review.empty()) {
        review_pattern = FramePattern::Find(paths.review);
        if (!review_pattern) {
            throw CliError("--review '" + paths.review + "' needs " + kPatternHelp +
                           " to hold a sheet for every frame");
        }
    }
    std::vector<std::optional<FramePattern>> layer_patterns;
    for (const LayerFile& layer : paths.layers) {
        layer_patterns.push_back(FramePattern::Find(layer.path));
    }

    std::vector<FramePaths> frames;
    for (long number = range.first; number <= range.last; ++number) {
        FramePaths frame;
        frame.frame = number;
        frame.in_sequence = true;
        frame.input = input_pattern->Expand(number);
        frame.output = output_pattern->Expand(number);
        if (review_pattern) {
            frame.review = review_pattern->Expand(number);
        }
        frame.layers = paths.layers;
        for (std::size_t i = 0; i < frame.layers.size(); ++i) {
            if (layer_patterns[i]) {
                frame.layers[i].path = layer_patterns[i]->Expand(number);
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace chromasift_cli
