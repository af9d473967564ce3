/*
 * Renders one frame at a time into a RenderedFrame: the effect's picture, as an encoded file or
 * raw bytes, and an optional review sheet. Prepare must come first, since it decides which outputs
 * the frame has; Render then reads frame.input, loads the layers and fills those outputs. Reset
 * clears the per-frame results before the object serves another frame.
 */
#include "cli/frame_renderer.h"

#include <filesystem>
#include <system_error>

#include "cli/cli_error.h"
#include "cli/image_input.h"
#include "cli/output_file_check.h"
#include "cli/review_sheet.h"

namespace chromasift_cli {

FrameRenderer::FrameRenderer(EffectSession& session, const FrameRenderSettings& settings,
                             std::map<std::string, host_sim::Image> constant_layers)
    : session_(session), settings_(settings), constant_layers_(std::move(constant_layers)) {}

// The returned pointers lead into constant_layers_ and frame_layers, so both must outlive the
// result. Adding to a std::map does not move its existing images, so earlier pointers stay valid
// while later layers load. Layers that name the same path share one read.
std::map<std::string, const host_sim::Image*> FrameRenderer::Layers(
    const FramePaths& paths, std::map<std::string, host_sim::Image>& frame_layers,
    const StopRequest& stop) const {
    std::map<std::string, const host_sim::Image*> layers;
    for (const LayerFile& layer : paths.layers) {
        if (const auto constant = constant_layers_.find(layer.path);
            constant != constant_layers_.end()) {
            layers[layer.name] = &constant->second;
            continue;
        }
        auto read = frame_layers.find(layer.path);
        if (read == frame_layers.end()) {
            // Without per-frame checks the file is not probed and its depth is taken to be the
            // input's, so the comparison below passes.
            const host_sim::ChannelDepth depth = settings_.check_per_frame
                                                     ? ProbeImageFile(layer.path).depth
                                                     : settings_.input_depth;
            if (depth != settings_.input_depth) {
                throw CliError("--" + layer.word + " '" + layer.path + "' is a " +
                               DepthName(depth) + " image but the input is " +
                               DepthName(settings_.input_depth) +
                               ": a layer must have the input's depth");
            }
            read =
                frame_layers.emplace(layer.path, ReadImageFile(layer.path, settings_.format, stop))
                    .first;
        }
        layers[layer.name] = &read->second;
    }
    return layers;
}

// Null means the file exists and no_clobber protects it; callers take that as an output to skip,
// not as an error.
std::unique_ptr<AtomicOutput> FrameRenderer::Target(const std::string& path,
                                                    host_sim::ChannelDepth depth,
                                                    const char* what) const {
    std::error_code error;
    // If the existence test itself fails, exists returns false and the output goes ahead.
    if (settings_.no_clobber && std::filesystem::exists(path, error)) {
        return nullptr;
    }
    if (settings_.check_per_frame) {
        CheckOutputFile(path, depth, what);
    }
    return std::make_unique<AtomicOutput>(path);
}

// Returns false when no output is left to make, so the caller can spare the frame's work. Outputs
// that do not apply are left untouched here, so a reused frame needs Reset first.
bool FrameRenderer::Prepare(const FramePaths& paths, RenderedFrame& frame) const {
    frame.paths = paths;
    const bool to_pipe = settings_.raw_output.has_value();
    if (!to_pipe) {
        frame.output = Target(paths.output, settings_.format.depth, "-o");
    }
    if (!paths.review.empty()) {
        frame.review = Target(paths.review, host_sim::ChannelDepth::k8Bit, "--review");
    }
    return to_pipe || frame.output != nullptr || frame.review != nullptr;
}

void FrameRenderer::Render(const StopRequest& stop, RenderedFrame& frame) {
    const bool to_pipe = settings_.raw_output.has_value();
    // Leaves before any layer is read when every output was skipped.
    if (!to_pipe && frame.output == nullptr && frame.review == nullptr) {
        return;
    }
    const host_sim::Image& input = frame.input;
    std::map<std::string, host_sim::Image> frame_layers;
    const auto layers = Layers(frame.paths, frame_layers, stop);
    // Each pass checks for a stop first, then shapes its output to the input's size, which makes
    // the effect render the whole frame. What the effect left behind is collected per pass, so a
    // frame with a review can gather up to three entries.
    const auto render = [&](const host_sim::ParameterValues& values, host_sim::Image& output) {
        ThrowIfStopRequested(stop);
        ShapeImage(output, settings_.format, input.Width(), input.Height(), frame.paths.label);
        const std::string leftover =
            session_.Render(input, output, layers, values, frame.paths.label);
        if (!leftover.empty()) {
            frame.leftovers.push_back(leftover);
        }
    };

    if (to_pipe || frame.output != nullptr) {
        render(settings_.values, frame.rendered);
        if (to_pipe) {
            LoadRawFrame(frame.rendered, *settings_.raw_output, frame.raw_output);
        } else {
            EncodeImageFile(frame.rendered, *frame.output, settings_.write, stop, frame.pixels);
        }
    }
    if (frame.review != nullptr) {
        // The review needs two passes of its own, even when the main output was skipped.
        // selection_values and footage_values must therefore be set whenever a review path is
        // given.
        host_sim::Image selection;
        host_sim::Image footage;
        render(*settings_.selection_values, selection);
        render(*settings_.footage_values, footage);
        const Picture sheet = BuildReviewSheet(input, selection, footage, settings_.values);
        EncodeRgba8File(*frame.review, sheet.width, sheet.height, sheet.rgba.data(),
                        settings_.write, stop);
    }
}

// input, rendered and pixels are kept, so their old contents remain until the next frame
// overwrites them.
void RenderedFrame::Reset() {
    paths = FramePaths{};
    output.reset();
    raw_output.clear();
    review.reset();
    leftovers.clear();
}

}  // namespace chromasift_cli
