/*
 * Turns the path arguments of a render into a plan that names the files of one frame at a time.
 * INPUT is first classified by its name, and PlanRender then settles the frame numbers, finds the
 * patterns in the paths and rejects combinations that do not fit together. Frame later only
 * expands those patterns, so a mismatch between input, --frames and outputs has to be caught while
 * planning. Patterns are filled with a frame's number, not with its position in the run.
 */
#include "cli/render_plan.h"

#include <filesystem>
#include <system_error>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

constexpr const char* kPatternHelp = "a frame pattern (#, ####, @@@ or %04d)";

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// Output (or review) path of a frame: the pattern's, the stream, or the one file.
std::string OutputOf(const std::optional<FramePattern>& pattern, const std::string& path,
                     long frame) {
    return pattern ? pattern->Expand(frame) : path;
}

}  // namespace

// A file that really bears a name such as "a#.png" wins over the pattern reading and stays an
// image. The error_code overload makes a failed lookup count as "does not exist" instead of
// throwing.
InputKind InputKindOfName(const std::string& input) {
    if (input == kStandardStream) {
        return InputKind::kPipe;
    }
    std::error_code error;
    if (FramePattern::Find(input) && !std::filesystem::exists(input, error)) {
        return InputKind::kSequence;
    }
    return InputKind::kImage;
}

// Maps a position to a frame number first: with the numbers 10 and 12, index 1 is frame 12. A pipe
// has no list, so index 1 is simply frame 2 and no index is out of range; for the other kinds at()
// throws past the end.
FramePaths RenderPlan::Frame(std::size_t index) const {
    FramePaths frame;
    frame.frame = kind_ == InputKind::kPipe ? long(index) + 1 : numbers_.at(index);
    const std::string number = std::to_string(frame.frame);
    switch (kind_) {
        case InputKind::kImage:
            frame.label = Quoted(paths_.input);
            frame.input = paths_.input;
            break;
        case InputKind::kSequence:
            frame.label = "frame " + number;
            frame.input = input_pattern_->Expand(frame.frame);
            break;
        case InputKind::kMovie:
            frame.label = "frame " + number + " of " + Quoted(paths_.input);
            break;
        case InputKind::kPipe:
            frame.label = "frame " + number + " of standard input";
            break;
    }
    frame.output = OutputOf(output_pattern_, paths_.output, frame.frame);
    if (!paths_.review.empty()) {
        frame.review = OutputOf(review_pattern_, paths_.review, frame.frame);
    }
    frame.layers = paths_.layers;
    // layer_patterns_ runs parallel to the layers, index for index. A layer without a pattern
    // keeps its path, the same for every frame.
    for (std::size_t i = 0; i < frame.layers.size(); ++i) {
        if (layer_patterns_[i]) {
            frame.layers[i].path = layer_patterns_[i]->Expand(frame.frame);
        }
    }
    return frame;
}

RenderPlan PlanRender(const RenderPaths& paths, InputKind kind, long movie_frames) {
    RenderPlan plan;
    plan.paths_ = paths;
    plan.kind_ = kind;
    for (const LayerFile& layer : paths.layers) {
        plan.layer_patterns_.push_back(FramePattern::Find(layer.path));
    }

    const bool listed = !paths.frames.empty();
    switch (kind) {
        case InputKind::kImage:
            if (listed) {
                throw UsageError("--frames needs " + std::string(kPatternHelp) + " in INPUT '" +
                                 paths.input + "', or a movie");
            }
            // The single entry makes FrameCount 1; its value reaches no path, because returning
            // here leaves the output and review patterns unset. A "####" in -o is then part of a
            // literal file name.
            plan.numbers_ = {0};
            // One frame: the paths are taken as they are.
            plan.layer_patterns_.assign(paths.layers.size(), std::nullopt);
            return plan;
        case InputKind::kSequence:
            plan.input_pattern_ = FramePattern::Find(paths.input);
            if (listed) {
                plan.numbers_ = ParseFrameList(paths.frames, kMaxFrames);
            } else {
                plan.numbers_ = plan.input_pattern_->FramesOnDisk("INPUT '" + paths.input + "'");
                if (plan.numbers_.empty()) {
                    throw CliError("INPUT '" + paths.input +
                                   "': no file matches the frame pattern (or give the frames to "
                                   "render with --frames)");
                }
                if (plan.numbers_.size() > kMaxFrames) {
                    plan.numbers_.resize(kMaxFrames);
                }
            }
            break;
        case InputKind::kMovie:
            if (listed) {
                plan.numbers_ = ParseFrameList(paths.frames, kMaxFrames);
                // Movie frames count from 1 with both ends included: of 240 frames, 240 passes and
                // 241 is refused.
                for (long number : plan.numbers_) {
                    if (number < 1 || number > movie_frames) {
                        throw UsageError("--frames: the movie '" + paths.input +
                                         "' has frames 1 to " + std::to_string(movie_frames) +
                                         ", not " + std::to_string(number));
                    }
                }
            } else {
                for (long number = 1; number <= movie_frames && number <= long(kMaxFrames);
                     ++number) {
                    plan.numbers_.push_back(number);
                }
            }
            break;
        case InputKind::kPipe:
            if (listed) {
                throw UsageError(
                    "--frames does not apply to standard input: its frames are rendered as they "
                    "come, numbered from 1");
            }
            break;
    }

    // Several frames need patterns in the outputs; one frame may go to one file.
    const bool several = plan.numbers_.size() > 1;
    // For a pipe numbers_ is still empty, so several is false and plain file names pass here.
    // RunRender makes up for that by stopping when a second frame arrives while SingleFrameOutputs
    // holds.
    const auto output_pattern = [&](const std::string& path, const char* what) {
        std::optional<FramePattern> pattern = FramePattern::Find(path);
        const bool one_file = !pattern && path != kStandardStream;
        if (one_file && several) {
            throw UsageError(std::string(what) + " '" + path + "' needs " + kPatternHelp +
                             " to hold " + std::to_string(plan.numbers_.size()) + " frames");
        }
        return pattern;
    };
    plan.output_pattern_ = output_pattern(paths.output, "-o");
    plan.single_frame_outputs_ = !plan.output_pattern_ && paths.output != kStandardStream;
    if (!paths.review.empty()) {
        plan.review_pattern_ = output_pattern(paths.review, "--review");
        // One plain file among the two outputs is enough to limit a pipe to one frame: "-o -" with
        // "--review sheet.png" sets the flag although the stream itself could go on.
        plan.single_frame_outputs_ = plan.single_frame_outputs_ || !plan.review_pattern_;
    }
    return plan;
}

}  // namespace chromasift_cli
