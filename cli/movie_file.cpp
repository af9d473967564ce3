#include "cli/movie_file.h"

#include "cli/cli_error.h"
#include "cli/image_input.h"

namespace chromasift_cli {

struct MovieFile::Reader {
    std::unique_ptr<OIIO::ImageInput> input;
};

MovieFile::MovieFile(const std::string& path) : path_(path), reader_(std::make_unique<Reader>()) {
    reader_->input = OpenImageInput(path);
    OIIO::ImageInput& input = *reader_->input;
    // The count is in the header when the container says it; otherwise the frames are counted.
    frames_ = input.spec().get_int_attribute("oiio:subimages", 0);
    if (frames_ <= 0) {
        frames_ = 1;
        while (input.seek_subimage(int(frames_), 0)) {
            ++frames_;
        }
        OIIO::geterror();  // the failed seek that ended the count is no error
        input.seek_subimage(0, 0);
    }
}

MovieFile::~MovieFile() = default;

void MovieFile::ReadFrame(long number, host_sim::PixelFormat format, const StopRequest& stop,
                          host_sim::Image& image, std::vector<unsigned char>& pixels) {
    OIIO::ImageInput& input = *reader_->input;
    const std::string shown = "frame " + std::to_string(number) + " of '" + path_ + "'";
    if (number < 1 || number > frames_ || !input.seek_subimage(int(number - 1), 0)) {
        throw CliError("cannot read " + shown + ": the movie has " + std::to_string(frames_) +
                       " frames");
    }
    ReadInputImage(input, shown, format, stop, image, pixels);
}

}  // namespace chromasift_cli
