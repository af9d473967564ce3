/*
 * Opens image files through OpenImageIO and brings their pixels into the host's image layout.
 * Opening rejects what is not a flat picture, so the reading step can count on at least one pixel
 * and one channel. Reading first shapes the target image, then lets the library convert to the
 * working depth into a buffer, from which the pixels are stored; tiled files go in one piece,
 * others in chunks of rows. The type mappings and error texts here also serve writing.
 */
#include "cli/image_input.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "cli/cli_error.h"
#include "cli/image_pixels.h"

namespace chromasift_cli {

namespace {

using host_sim::ChannelDepth;

// Movie containers by extension: when the library cannot open one, the message says how to get
// its frames in anyway.
constexpr const char* kMovieExtensions[] = {
    ".mov", ".qt",  ".mp4", ".m4v", ".avi",  ".mpg", ".mpeg", ".mkv", ".webm", ".mxf", ".flv",
    ".wmv", ".ogv", ".ts",  ".mts", ".m2ts", ".3gp", ".mj2",  ".y4m", ".vob",  ".asf"};

// Compares in lower case, so "CLIP.MOV" counts. The cast to unsigned char matters because tolower
// is undefined for negative values. The result affects the error text alone: a movie the library
// can open is read normally.
bool HasMovieExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(std::begin(kMovieExtensions), std::end(kMovieExtensions), extension) !=
           std::end(kMovieExtensions);
}

// Values stay as stored: no premultiplication on reading.
OIIO::ImageSpec KeepAlphaAsStored() {
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    return config;
}

// Rows are read and converted this many bytes at a time.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

// The library's progress callback: true stops the read.
bool ReadShouldStop(void* opaque, float) {
    // The pointer is the address of the StopRequest handed to the read, which has to stay alive
    // until that call returns.
    return StopRequested(*static_cast<const StopRequest*>(opaque));
}

}  // namespace

OIIO::TypeDesc FileTypeOf(ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return OIIO::TypeDesc::UINT8;
        case ChannelDepth::k16Bit:
            return OIIO::TypeDesc::UINT16;
        case ChannelDepth::kFloat:
            return OIIO::TypeDesc::FLOAT;
    }
    return OIIO::TypeDesc::UINT8;
}

// Signed bytes count as 8-bit. The default takes the remaining types, so a 32-bit integer file is
// worked on in 16 bits.
ChannelDepth DepthOfType(OIIO::TypeDesc type) {
    switch (type.basetype) {
        case OIIO::TypeDesc::UINT8:
        case OIIO::TypeDesc::INT8:
            return ChannelDepth::k8Bit;
        case OIIO::TypeDesc::HALF:
        case OIIO::TypeDesc::FLOAT:
        case OIIO::TypeDesc::DOUBLE:
            return ChannelDepth::kFloat;
        default:
            return ChannelDepth::k16Bit;
    }
}

std::string LibraryMessage(const std::string& message, const char* otherwise) {
    // Without a line break find returns npos and substr keeps the whole message. An empty first
    // line falls back to the given text.
    const std::string first = message.substr(0, message.find('\n'));
    return first.empty() ? otherwise : first;
}

std::string LastImageLibraryError() {
    // Fetching the library's error also clears it, so a caller that needs it twice has to keep the
    // string.
    return LibraryMessage(OIIO::geterror(), "unknown reason");
}

std::unique_ptr<OIIO::ImageInput> OpenImageInput(const std::string& path) {
    // The error_code form does not throw a filesystem error, so a bad path leads to the CliError
    // messages of this function.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        throw CliError("cannot read '" + path + "': no such file");
    }
    if (std::filesystem::is_directory(status)) {
        throw CliError("cannot read '" + path + "': it is a directory");
    }
    const OIIO::ImageSpec config = KeepAlphaAsStored();
    auto input = OIIO::ImageInput::open(path, &config);
    if (!input) {
        const std::string reason = LastImageLibraryError();
        if (HasMovieExtension(path)) {
            throw CliError("cannot read '" + path +
                           "': a movie this tool cannot read frame by frame (" + reason +
                           "); decode it into a pipe instead: ffmpeg -i '" + path +
                           "' -f rawvideo -pix_fmt rgba - | chromasift render - --size WxH ...");
        }
        throw CliError("cannot read '" + path + "': " + reason);
    }
    // Files are read one per thread: frames in flight bring the parallelism.
    input->threads(1);
    const OIIO::ImageSpec& spec = input->spec();
    // Deep images hold a varying number of samples per pixel and volumes several slices; neither
    // fits the row arithmetic used for reading.
    if (spec.deep || spec.depth > 1 || spec.width < 1 || spec.height < 1 || spec.nchannels < 1) {
        throw CliError("cannot read '" + path + "': not a flat 2D image with pixels");
    }
    return input;
}

void ShapeImage(host_sim::Image& image, host_sim::PixelFormat format, int width, int height,
                const std::string& shown) {
    // A matching image is kept with its old pixels still in it, so the caller has to overwrite
    // every one of them.
    if (image.Format() == format && image.Width() == width && image.Height() == height) {
        return;
    }
    try {
        image = host_sim::Image(format, width, height);
    } catch (const std::invalid_argument&) {
        throw CliError("cannot read " + shown + ": the image is too large (" +
                       std::to_string(width) + " x " + std::to_string(height) + ")");
    }
}

void ReadInputImage(OIIO::ImageInput& input, const std::string& shown, host_sim::PixelFormat format,
                    const StopRequest& stop, host_sim::Image& image,
                    std::vector<unsigned char>& pixels) {
    ThrowIfStopRequested(stop);
    const OIIO::ImageSpec& spec = input.spec();
    ShapeImage(image, format, spec.width, spec.height, shown);
    const OIIO::TypeDesc type = FileTypeOf(format.depth);
    // Counted in the working depth, since the library converts before it fills the buffer. 1920
    // pixels of three 16-bit channels take 11520 bytes even when the file holds 8-bit values; that
    // makes 91 rows to a chunk.
    const std::size_t row_bytes = std::size_t(spec.width) * std::size_t(spec.nchannels) *
                                  std::size_t(host_sim::BytesPerChannel(format.depth));
    const auto fail = [&]() {
        throw CliError("cannot read " + shown + ": " +
                       LibraryMessage(input.geterror(), "bad pixels"));
    };
    if (spec.tile_width > 0) {
        // Tiles span many rows, so the image is read whole and the buffer has to hold all of it.
        pixels.resize(row_bytes * std::size_t(spec.height));
        const bool read = input.read_image(
            input.current_subimage(), input.current_miplevel(), 0, spec.nchannels, type,
            pixels.data(), OIIO::AutoStride, OIIO::AutoStride, OIIO::AutoStride,
            stop ? ReadShouldStop : nullptr, const_cast<StopRequest*>(&stop));
        // Asked before looking at the result: a read cut short by the callback must neither be
        // reported as bad pixels nor be stored half filled.
        ThrowIfStopRequested(stop);
        if (!read) {
            fail();
        }
        StoreInterleaved(pixels.data(), spec.nchannels, image);
        return;
    }
    // Scanline files go through a few rows at a time: the rows stay in the caches, and a frame
    // needs no buffer of its own size.
    const int rows = std::max(1, int(kChunkBytes / std::max<std::size_t>(row_bytes, 1)));
    // An image shorter than one chunk gets a buffer of just its own height.
    pixels.resize(row_bytes * std::size_t(std::min(rows, spec.height)));
    // Asked for in the file's own type, the library reads straight into pixels; asked for any
    // type, it converts through a buffer of its own, new for every call.
    const bool native = spec.channelformats.empty() && spec.format == type;
    for (int first = 0; first < spec.height; first += rows) {
        ThrowIfStopRequested(stop);
        const int count = std::min(rows, spec.height - first);
        // The library counts rows from the data window's origin, which need not be 0: with spec.y
        // at 100, the first chunk starts at row 100. The end row is exclusive.
        if (!input.read_scanlines(input.current_subimage(), input.current_miplevel(),
                                  spec.y + first, spec.y + first + count, spec.z, 0, spec.nchannels,
                                  native ? OIIO::TypeUnknown : type, pixels.data())) {
            fail();
        }
        // Here first counts from the top of the image, without spec.y, because the target image
        // starts at row 0.
        StoreInterleavedRows(pixels.data(), spec.nchannels, first, count, image);
    }
}

}  // namespace chromasift_cli
