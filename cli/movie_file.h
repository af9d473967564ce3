#pragma once
// A movie file read frame by frame (its frames are the image library's subimages), one frame
// after another from the first.

#include <memory>
#include <string>
#include <vector>

#include "cli/stop_request.h"
#include "host_sim/image.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

class MovieFile {
public:
    // Opens the movie and counts its frames. Throws CliError naming the file.
    explicit MovieFile(const std::string& path);
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    const std::string& Path() const { return path_; }
    long FrameCount() const { return frames_; }

    // Frame `number` (1 to FrameCount()) into an image of the format (as ReadImageFileInto
    // reads); frames in increasing order decode fastest. Not for several threads at once. Throws
    // CliError naming the movie and the frame, WorkStopped when stop says so first.
    void ReadFrame(long number, host_sim::PixelFormat format, const StopRequest& stop,
                   host_sim::Image& image, std::vector<unsigned char>& pixels);

private:
    struct Reader;
    std::string path_;
    std::unique_ptr<Reader> reader_;
    long frames_ = 0;
};

}  // namespace chromasift_cli
