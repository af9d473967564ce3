#include "cli/image_file.h"

#include <OpenImageIO/imageio.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "cli/atomic_output.h"
#include "cli/cli_error.h"
#include "cli/depth_mapping.h"

namespace chromasift_cli {

namespace {

using host_sim::ChannelDepth;
using host_sim::ChannelRole;

OIIO::TypeDesc FileType(ChannelDepth depth) {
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

std::string LastOiioError() {
    std::string error = OIIO::geterror();
    while (!error.empty() && error.back() == '\n') {
        error.pop_back();
    }
    return error.empty() ? "unknown reason" : error;
}

// Values stay as stored: no premultiplication on reading, none undone on writing.
OIIO::ImageSpec KeepAlphaAsStored() {
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    return config;
}

std::unique_ptr<OIIO::ImageInput> OpenInput(const std::string& path) {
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
        throw CliError("cannot read '" + path + "': " + LastOiioError());
    }
    // Files are read on the calling thread: the effect brings the threads of a render.
    input->threads(1);
    const OIIO::ImageSpec& spec = input->spec();
    if (spec.deep || spec.depth > 1 || spec.width < 1 || spec.height < 1 || spec.nchannels < 1) {
        throw CliError("cannot read '" + path + "': not a flat 2D image with pixels");
    }
    return input;
}

template <typename T>
void StoreChannel(unsigned char* pixel, int slot, T value) {
    std::memcpy(pixel + slot * int(sizeof(T)), &value, sizeof(T));
}

template <typename T>
T LoadChannel(const unsigned char* pixel, int slot) {
    T value;
    std::memcpy(&value, pixel + slot * int(sizeof(T)), sizeof(T));
    return value;
}

struct Slots {
    int r, g, b, a;
    explicit Slots(host_sim::ChannelOrder order)
        : r(host_sim::ChannelSlot(order, ChannelRole::kRed)),
          g(host_sim::ChannelSlot(order, ChannelRole::kGreen)),
          b(host_sim::ChannelSlot(order, ChannelRole::kBlue)),
          a(host_sim::ChannelSlot(order, ChannelRole::kAlpha)) {}
};

// File pixels (interleaved, `channels` per pixel, T of the file's scale) into the image; map takes
// a file value to the host's scale; opaque is the file scale's full alpha.
template <typename T, typename Map>
void FillImage(host_sim::Image& image, const std::vector<T>& file, int channels, T opaque,
               Map map) {
    const Slots slots(image.Format().order);
    const std::size_t pixel_size = 4 * sizeof(T);
    const std::size_t width = std::size_t(image.Width());
    for (A_long y = 0; y < image.Height(); ++y) {
        const T* source = file.data() + std::size_t(y) * width * std::size_t(channels);
        unsigned char* row = image.Row(y);
        for (std::size_t x = 0; x < width; ++x, source += channels) {
            unsigned char* pixel = row + x * pixel_size;
            const bool grey = channels <= 2;
            StoreChannel(pixel, slots.r, map(source[0]));
            StoreChannel(pixel, slots.g, map(grey ? source[0] : source[1]));
            StoreChannel(pixel, slots.b, map(grey ? source[0] : source[2]));
            const T alpha = channels == 2 ? source[1] : (channels >= 4 ? source[3] : opaque);
            StoreChannel(pixel, slots.a, map(alpha));
        }
    }
}

// The image's pixels as interleaved RGBA of the file's scale.
template <typename T, typename Map>
std::vector<T> ImagePixels(const host_sim::Image& image, Map map) {
    const Slots slots(image.Format().order);
    const std::size_t pixel_size = 4 * sizeof(T);
    const std::size_t width = std::size_t(image.Width());
    std::vector<T> file(width * std::size_t(image.Height()) * 4);
    T* target = file.data();
    for (A_long y = 0; y < image.Height(); ++y) {
        const unsigned char* row = image.Row(y);
        for (std::size_t x = 0; x < width; ++x, target += 4) {
            const unsigned char* pixel = row + x * pixel_size;
            target[0] = map(LoadChannel<T>(pixel, slots.r));
            target[1] = map(LoadChannel<T>(pixel, slots.g));
            target[2] = map(LoadChannel<T>(pixel, slots.b));
            target[3] = map(LoadChannel<T>(pixel, slots.a));
        }
    }
    return file;
}

template <typename T>
std::vector<T> ReadPixels(OIIO::ImageInput& input, const std::string& path, ChannelDepth depth) {
    const OIIO::ImageSpec& spec = input.spec();
    const std::size_t count =
        std::size_t(spec.width) * std::size_t(spec.height) * std::size_t(spec.nchannels);
    std::vector<T> pixels(count);
    if (!input.read_image(0, 0, 0, spec.nchannels, FileType(depth), pixels.data())) {
        std::string reason = input.geterror();
        throw CliError("cannot read '" + path + "': " + (reason.empty() ? "bad pixels" : reason));
    }
    return pixels;
}

void WriteFile(const std::string& path, int width, int height, OIIO::TypeDesc type,
               const void* pixels) {
    AtomicOutput output(path);
    auto writer = OIIO::ImageOutput::create(output.TemporaryPath());
    if (!writer) {
        throw CliError("cannot write '" + path + "': " + LastOiioError());
    }
    writer->threads(1);
    OIIO::ImageSpec spec(width, height, 4, type);
    spec.alpha_channel = 3;
    spec.attribute("oiio:UnassociatedAlpha", 1);
    spec.attribute("tiff:multithread", 0);
    if (!writer->open(output.TemporaryPath(), spec) || !writer->write_image(type, pixels) ||
        !writer->close()) {
        std::string reason = writer->geterror();
        throw CliError("cannot write '" + path +
                       "': " + (reason.empty() ? "write failed" : reason));
    }
    writer.reset();
    output.Commit();
}

}  // namespace

const char* DepthName(ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return "8-bit";
        case ChannelDepth::k16Bit:
            return "16-bit";
        case ChannelDepth::kFloat:
            return "float";
    }
    return "?";
}

ImageFileInfo ProbeImageFile(const std::string& path) {
    auto input = OpenInput(path);
    const OIIO::ImageSpec& spec = input->spec();
    ImageFileInfo info;
    info.width = spec.width;
    info.height = spec.height;
    info.channels = spec.nchannels;
    info.depth = DepthOfType(spec.format);
    return info;
}

host_sim::Image ReadImageFile(const std::string& path, host_sim::PixelFormat format) {
    auto input = OpenInput(path);
    const OIIO::ImageSpec& spec = input->spec();
    host_sim::Image image;
    try {
        image = host_sim::Image(format, spec.width, spec.height);
    } catch (const std::invalid_argument&) {
        throw CliError("cannot read '" + path + "': the image is too large (" +
                       std::to_string(spec.width) + " x " + std::to_string(spec.height) + ")");
    }
    const int channels = spec.nchannels;
    switch (format.depth) {
        case ChannelDepth::k8Bit: {
            const auto pixels = ReadPixels<std::uint8_t>(*input, path, format.depth);
            FillImage<std::uint8_t>(image, pixels, channels, 255, [](std::uint8_t v) { return v; });
            break;
        }
        case ChannelDepth::k16Bit: {
            const auto pixels = ReadPixels<std::uint16_t>(*input, path, format.depth);
            FillImage<std::uint16_t>(image, pixels, channels, 65535, FileToHost16);
            break;
        }
        case ChannelDepth::kFloat: {
            const auto pixels = ReadPixels<float>(*input, path, format.depth);
            FillImage<float>(image, pixels, channels, 1.0f, [](float v) { return v; });
            break;
        }
    }
    return image;
}

void WriteImageFile(const host_sim::Image& image, const std::string& path) {
    const int width = image.Width();
    const int height = image.Height();
    switch (image.Format().depth) {
        case ChannelDepth::k8Bit: {
            const auto pixels = ImagePixels<std::uint8_t>(image, [](std::uint8_t v) { return v; });
            WriteFile(path, width, height, OIIO::TypeDesc::UINT8, pixels.data());
            return;
        }
        case ChannelDepth::k16Bit: {
            const auto pixels = ImagePixels<std::uint16_t>(image, HostToFile16);
            WriteFile(path, width, height, OIIO::TypeDesc::UINT16, pixels.data());
            return;
        }
        case ChannelDepth::kFloat: {
            const auto pixels = ImagePixels<float>(image, [](float v) { return v; });
            WriteFile(path, width, height, OIIO::TypeDesc::FLOAT, pixels.data());
            return;
        }
    }
}

void WriteRgba8File(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    WriteFile(path, width, height, OIIO::TypeDesc::UINT8, rgba);
}

}  // namespace chromasift_cli
