/*
 * Finds what would stop a render before its first frame, and prepares what the frames share. The
 * checks walk the plan frame by frame, reading only image headers and paths; pixels are decoded
 * just for layers that serve the whole run. A pipe's plan has a frame count of 0, so those walks
 * do nothing for it, and its outputs are left to be checked as the frames are committed.
 */
#include "cli/render_preflight.h"

#include <algorithm>

#include "cli/cli_error.h"
#include "cli/output_file_check.h"
#include "platform/interrupt_signals.h"
#include "platform/system_info.h"

namespace chromasift_cli {

namespace {

// Frame buffers the default number of frames in flight may take.
constexpr double kFramesInFlightBudget = 2.0 * 1024 * 1024 * 1024;

}  // namespace

// The status is fetched once, so the value tested is the value thrown. The message says that no
// frame was written, so call this only before the pipeline starts.
void StopIfInterrupted() {
    if (const int status = platform::InterruptExitStatus(); status != 0) {
        throw Interrupted("interrupted by " + std::string(platform::InterruptSignalName()) +
                              " before any frame was written",
                          status);
    }
}

// Starts from first_file and replaces its facts with those of the first frame when the input is a
// sequence; a plan without known frames returns first_file's values. The size of later frames is
// not compared with the first. Layer depths are remembered by path, so one layer file serving 500
// frames is opened once.
InputFacts ProbeKnownInputs(const RenderPlan& plan, const ImageFileInfo& first_file) {
    InputFacts facts{first_file.depth, first_file.width, first_file.height};
    std::map<std::string, host_sim::ChannelDepth> layer_depths;
    for (std::size_t i = 0; i < plan.FrameCount(); ++i) {
        // Asked for each frame, since a long sequence means many files to open before anything is
        // rendered.
        StopIfInterrupted();
        const FramePaths frame = plan.Frame(i);
        host_sim::ChannelDepth depth = first_file.depth;
        if (plan.Kind() == InputKind::kSequence) {
            ImageFileInfo info;
            try {
                info = ProbeImageFile(frame.input);
            } catch (const CliError& error) {
                throw CliError(frame.label + " of the sequence: " + error.what());
            }
            if (i == 0) {
                facts = {info.depth, info.width, info.height};
            }
            depth = info.depth;
        }
        for (const LayerFile& layer : frame.layers) {
            auto known = layer_depths.find(layer.path);
            if (known == layer_depths.end()) {
                try {
                    known =
                        layer_depths.emplace(layer.path, ProbeImageFile(layer.path).depth).first;
                } catch (const CliError& error) {
                    throw CliError("--" + layer.word + ": " + error.what());
                }
            }
            // The layer is held against this frame's own depth, not the first frame's. A sequence
            // may therefore mix depths if its layers follow, while a single 8-bit layer fails at
            // the first float frame.
            if (known->second != depth) {
                throw CliError("--" + layer.word + " '" + layer.path + "' is a " +
                               DepthName(known->second) + " image but the input " +
                               (frame.input.empty() ? "" : "'" + frame.input + "' ") + "is " +
                               DepthName(depth) + ": a layer must have the input's depth");
            }
        }
    }
    return facts;
}

// All reads are registered before the first write, so that the output of frame 1 can be compared
// with the input of frame 2 and not only with files of its own frame.
OutputOverlapCheck CheckOverlaps(const RenderPlan& plan, const std::string& movie) {
    OutputOverlapCheck check;
    if (!movie.empty()) {
        check.AddRead(movie, "INPUT");
    }
    // How many frames a pipe brings is unknown, so every file on disk that a layer pattern matches
    // counts as read. No writes are added here; Committer adds them frame by frame.
    if (!plan.FramesKnown()) {
        const FramePaths first = plan.Frame(0);
        for (std::size_t i = 0; i < first.layers.size(); ++i) {
            const LayerFile& layer = first.layers[i];
            const auto& pattern = plan.LayerPatterns()[i];
            if (!pattern) {
                check.AddRead(layer.path, "--" + layer.word);
                continue;
            }
            const std::string what = "--" + layer.word + " '" + layer.path + "'";
            for (long frame : pattern->FramesOnDisk(what)) {
                check.AddRead(pattern->Expand(frame),
                              "--" + layer.word + " frame " + std::to_string(frame));
            }
        }
        return check;
    }
    for (std::size_t i = 0; i < plan.FrameCount(); ++i) {
        const FramePaths frame = plan.Frame(i);
        if (!frame.input.empty()) {
            check.AddRead(frame.input, "INPUT " + frame.label);
        }
        for (const LayerFile& layer : frame.layers) {
            check.AddRead(layer.path, "--" + layer.word + " of " + frame.label);
        }
    }
    for (std::size_t i = 0; i < plan.FrameCount(); ++i) {
        const FramePaths frame = plan.Frame(i);
        if (frame.output != kStandardStream) {
            check.AddWrite(frame.output, "-o of " + frame.label);
        }
        if (!frame.review.empty()) {
            check.AddWrite(frame.review, "--review of " + frame.label);
        }
    }
    return check;
}

// The review sheet is checked as 8-bit whatever depth the render has. Standard output has no file
// to check.
void CheckKnownOutputs(const RenderPlan& plan, host_sim::ChannelDepth depth) {
    for (std::size_t i = 0; i < plan.FrameCount(); ++i) {
        const FramePaths frame = plan.Frame(i);
        if (frame.output != kStandardStream) {
            CheckOutputFile(frame.output, depth, "-o");
        }
        if (!frame.review.empty()) {
            CheckOutputFile(frame.review, host_sim::ChannelDepth::k8Bit, "--review");
        }
    }
}

// Layers with a pattern are left out, as their file changes with the frame. Two layer options
// naming the same file share one decoded image, and a read error names the first of them. With
// known frames the plan must hold at least one, or Frame(0) throws.
std::map<std::string, host_sim::Image> ConstantLayers(const RenderPlan& plan,
                                                      host_sim::PixelFormat format) {
    std::map<std::string, host_sim::Image> layers;
    const FramePaths first = plan.Frame(0);
    for (std::size_t i = 0; i < first.layers.size(); ++i) {
        const std::string& path = first.layers[i].path;
        if (!plan.LayerPatterns()[i] && layers.count(path) == 0) {
            try {
                layers.emplace(path, ReadImageFile(path, format));
            } catch (const CliError& error) {
                throw CliError("--" + first.layers[i].word + ": " + error.what());
            }
        }
    }
    return layers;
}

// Divides the budget by the estimated bytes of one frame and limits the result to 1..cores. At
// 7680 x 4320 and 4 bytes a pixel, without layers or review, a frame takes 4 images or 530,841,600
// bytes; about 4.05 fit, so 8 cores get 4 frames. A frame larger than the whole budget still gets
// 1, and an empty one gets the core count. The arithmetic is in double because the products can
// exceed an int.
std::size_t DefaultFramesInFlight(const InputFacts& input, host_sim::ChannelDepth depth,
                                  std::size_t layers, bool review) {
    const double pixels = double(input.width) * double(input.height);
    // Input, output, a file's pixels on the way in and out, the layers; the sheet's two renders
    // and itself.
    const double images = 4.0 + double(layers) + (review ? 3.0 : 0.0);
    const double frame_bytes = pixels * host_sim::BytesPerPixel({depth, {}}) * images;
    // At least 1, since std::clamp needs its upper bound not to lie below the lower one.
    const std::uint32_t cores = std::max<std::uint32_t>(platform::ProcessorCount(), 1);
    const double fit = frame_bytes > 0 ? kFramesInFlightBudget / frame_bytes : double(cores);
    return std::size_t(std::clamp(fit, 1.0, double(cores)));
}

}  // namespace chromasift_cli
