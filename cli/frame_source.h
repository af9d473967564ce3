#pragma once
// Where a run's input frames come from: image files (any frame read at any time, on any
// thread), or a movie or standard input, read one frame after another: the reader of frame i
// waits until frame i - 1 has been read, so that the frames in flight on several threads take
// their turns in order.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/raw_pixel_format.h"
#include "cli/render_plan.h"
#include "cli/stop_request.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

class MovieFile;

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Reads the frame at position index of the run into image, an image of the format (memory
    // kept as ReadImageFileInto keeps it, pixels too); false when the input holds no such frame
    // (a pipe that ended). Several threads may call at once. Throws CliError naming the frame,
    // WorkStopped when stop says so first (also while waiting for the turn).
    virtual bool Read(std::size_t index, host_sim::PixelFormat format, const StopRequest& stop,
                      host_sim::Image& image, std::vector<unsigned char>& pixels) = 0;
};

// The plan's image files.
std::unique_ptr<FrameSource> ImageFileFrames(const RenderPlan& plan);
// The plan's frames of the movie.
std::unique_ptr<FrameSource> MovieFrames(const RenderPlan& plan, std::unique_ptr<MovieFile> movie);
// Raw frames on standard input until it ends; a frame cut short is an error. Frames are read at
// the format's own depth, which must be the working depth.
std::unique_ptr<FrameSource> PipeFrames(RawPixelFormat format, RawFrameSize size);

}  // namespace chromasift_cli
