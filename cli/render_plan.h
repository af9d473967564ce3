#pragma once
// The files of a render, frame by frame. The input is one image, a sequence of image files (a
// frame pattern, with --frames or the frames found on disk), a movie (its frames, or those
// --frames picks), or standard input ("-", raw frames until it ends). Outputs are one file, a
// frame pattern, or standard output ("-"). A layer may be one image for every frame or a pattern
// of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/frame_pattern.h"
#include "cli/parameter_options.h"

namespace chromasift_cli {

// The name of standard input or output among paths.
inline constexpr const char* kStandardStream = "-";

struct RenderPaths {
    std::string input;
    std::string output;
    std::string review;  // empty: no review sheet
    std::string frames;  // empty: every frame there is
    std::vector<LayerFile> layers;
};

enum class InputKind { kImage, kSequence, kMovie, kPipe };

// What INPUT is, as far as its name tells: "-" a pipe, a frame pattern (unless a file of that very
// name exists) a sequence; anything else is a file, an image or a movie (its header tells).
InputKind InputKindOfName(const std::string& input);

struct FramePaths {
    // The frame's number in patterns (pipes and movies count from 1).
    long frame = 0;
    // "'in.png'", "frame 3", "frame 3 of 'clip.mov'", "frame 3 of standard input".
    std::string label;
    // The frame's file (images and sequences); empty for movies and pipes.
    std::string input;
    std::string output;             // "-": standard output
    std::string review;             // empty: none
    std::vector<LayerFile> layers;  // paths expanded for this frame
};

class RenderPlan {
public:
    InputKind Kind() const { return kind_; }
    // Whether the frames are known before any is read (all but pipes).
    bool FramesKnown() const { return kind_ != InputKind::kPipe; }
    // The known frames' count (0 for a pipe).
    std::size_t FrameCount() const { return numbers_.size(); }
    // The frame at position index of the run (for a pipe, any index: the pipe decides where the
    // frames end).
    FramePaths Frame(std::size_t index) const;
    // Whether outputs hold one frame only (no pattern): a pipe may bring no second frame then.
    bool SingleFrameOutputs() const { return single_frame_outputs_; }
    // Layer patterns, for the files a run with unknown frames may read.
    const std::vector<std::optional<FramePattern>>& LayerPatterns() const {
        return layer_patterns_;
    }

private:
    friend RenderPlan PlanRender(const RenderPaths& paths, InputKind kind, long movie_frames);

    RenderPaths paths_;
    InputKind kind_ = InputKind::kImage;
    std::vector<long> numbers_;
    std::optional<FramePattern> input_pattern_;
    std::optional<FramePattern> output_pattern_;
    std::optional<FramePattern> review_pattern_;
    std::vector<std::optional<FramePattern>> layer_patterns_;
    bool single_frame_outputs_ = true;
};

// More frames than any shot has: a typing slip, not a sequence to plan.
inline constexpr std::size_t kMaxFrames = 1000000;

// kind: as InputKindOfName says, or kMovie for a file whose header says so (movie_frames: its
// frame count). Throws UsageError when the patterns, --frames and the input do not agree (a
// sequence of several frames needs patterns in the output and the review file; --frames needs a
// sequence or a movie), CliError when a sequence has no frames on disk.
RenderPlan PlanRender(const RenderPaths& paths, InputKind kind, long movie_frames);

}  // namespace chromasift_cli
