#pragma once
// One frame of a render, from its input image to encoded outputs waiting to be committed: the
// layers of the frame, the effect's render (and the review sheet's two renders), the output
// encoded into a temporary file (or raw bytes for standard output) and the sheet into its own.
// Frames render on several threads at once; they are committed one by one, in frame order.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/atomic_output.h"
#include "cli/effect_session.h"
#include "cli/image_file.h"
#include "cli/raw_pixel_format.h"
#include "cli/render_plan.h"
#include "cli/stop_request.h"
#include "host_sim/image.h"
#include "host_sim/parameter_values.h"

namespace chromasift_cli {

struct FrameRenderSettings {
    host_sim::PixelFormat format = host_sim::kARGB8;
    host_sim::ParameterValues values;
    // For the review sheet: the values with "show" set to each output.
    std::optional<host_sim::ParameterValues> selection_values;
    std::optional<host_sim::ParameterValues> footage_values;
    ImageWriteSettings write;
    // Standard output's format, when -o is "-".
    std::optional<RawPixelFormat> raw_output;
    // -n: files that exist are not written.
    bool no_clobber = false;
    // Check every frame's output paths and layer files when it comes (frames not known in
    // advance); otherwise they were checked before the run.
    bool check_per_frame = false;
    // The depth layer files must have (the input's).
    host_sim::ChannelDepth input_depth = host_sim::ChannelDepth::k8Bit;
};

// A frame in flight: read, rendered and encoded, not yet committed. Its images and buffers stay
// from one frame to the next (Reset keeps them), so that a sequence does not ask the system for
// fresh memory, and its page faults, every frame.
struct RenderedFrame {
    // Clears what belongs to one frame, keeping the memory.
    void Reset();

    host_sim::Image input;
    host_sim::Image rendered;
    // A file's values on the way in and out.
    std::vector<unsigned char> pixels;

    FramePaths paths;
    // Null when not written (none asked for, or -n found the file).
    std::unique_ptr<AtomicOutput> output;
    std::vector<unsigned char> raw_output;
    std::unique_ptr<AtomicOutput> review;
    // What the effect left behind with the host, one entry per render that left something.
    std::vector<std::string> leftovers;
};

class FrameRenderer {
public:
    // constant_layers: images of layer files that serve every frame, by path (read once).
    FrameRenderer(EffectSession& session, const FrameRenderSettings& settings,
                  std::map<std::string, host_sim::Image> constant_layers);

    // Sets up the frame's outputs (with -n, only those whose files do not exist); false when
    // there is nothing to write. Throws CliError when a path cannot be written.
    bool Prepare(const FramePaths& paths, RenderedFrame& frame) const;
    // Renders the prepared frame, its input read into frame.input, and encodes its outputs.
    // Throws CliError naming the frame and the file, WorkStopped when stop says so first.
    void Render(const StopRequest& stop, RenderedFrame& frame);

private:
    std::map<std::string, const host_sim::Image*> Layers(
        const FramePaths& paths, std::map<std::string, host_sim::Image>& frame_layers,
        const StopRequest& stop) const;
    // The output to write at path; null with -n when a file is there.
    std::unique_ptr<AtomicOutput> Target(const std::string& path, host_sim::ChannelDepth depth,
                                         const char* what) const;

    EffectSession& session_;
    const FrameRenderSettings& settings_;
    const std::map<std::string, host_sim::Image> constant_layers_;
};

}  // namespace chromasift_cli
