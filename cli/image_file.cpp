/*
 * Moves whole images between files and memory through OpenImageIO. Reading opens the file and
 * leaves the conversion to the shared input code. The encoders go through one row loop, which
 * opens a writer on the output's temporary path, fills a buffer chunk by chunk and closes the
 * file. Committing is a separate last step, left to the caller except in the two functions that
 * take a plain path.
 */
#include "cli/image_file.h"

#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cli/cli_error.h"
#include "cli/image_input.h"
#include "cli/image_pixels.h"

namespace chromasift_cli {

namespace {

using host_sim::ChannelDepth;

// libpng's PNG_FILTER_NONE: rows go to zlib as they are.
constexpr int kPngFilterNone = 8;

// Takes the message from the writer, so it must be called while the writer that failed still
// exists. The final path is named because the temporary one means nothing to the user.
[[noreturn]] void WriteFailed(OIIO::ImageOutput& writer, const AtomicOutput& output) {
    throw CliError("cannot write '" + output.FinalPath() +
                   "': " + LibraryMessage(writer.geterror(), "write failed"));
}

// Rows go to the writer this many bytes at a time.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

std::unique_ptr<OIIO::ImageOutput> OpenWriter(AtomicOutput& output, int width, int height,
                                              int channels, OIIO::TypeDesc type,
                                              const ImageWriteSettings& settings) {
    // The library picks the encoder by the extension, so the temporary name has to keep one that
    // stands for the wanted format.
    auto writer = OIIO::ImageOutput::create(output.TemporaryPath());
    if (!writer) {
        throw CliError("cannot write '" + output.FinalPath() + "': " + LastImageLibraryError());
    }
    // Several frames may be encoded at once on threads of their own; more threads inside each
    // writer would compete with them.
    writer->threads(1);
    OIIO::ImageSpec spec(width, height, channels, type);
    if (channels == 4) {
        spec.alpha_channel = 3;
    }
    // Declares the colours as not premultiplied. Without it the library would take them as
    // premultiplied and divide by alpha for formats such as PNG, changing the stored values.
    spec.attribute("oiio:UnassociatedAlpha", 1);
    spec.attribute("tiff:multithread", 0);
    spec.attribute("png:compressionLevel", settings.png_compression);
    spec.attribute("png:filter", kPngFilterNone);
    if (!writer->open(output.TemporaryPath(), spec)) {
        WriteFailed(*writer, output);
    }
    return writer;
}

// Writes rows first to first + count - 1, which fill(first, count, data) puts in data.
template <typename Fill>
void WriteRows(AtomicOutput& output, int width, int height, int channels, OIIO::TypeDesc type,
               const ImageWriteSettings& settings, const StopRequest& stop,
               std::vector<unsigned char>& pixels, Fill fill) {
    ThrowIfStopRequested(stop);
    auto writer = OpenWriter(output, width, height, channels, type, settings);
    const std::size_t row_bytes = std::size_t(width) * std::size_t(channels) * type.size();
    // A 1920-pixel RGBA row of 8 bits takes 7680 bytes, so 136 rows go at a time and a height of
    // 1080 needs 8 rounds, the last of 128 rows. A row longer than a chunk still goes alone, and
    // the inner max avoids dividing by zero.
    const int rows = std::max(1, int(kChunkBytes / std::max<std::size_t>(row_bytes, 1)));
    pixels.resize(row_bytes * std::size_t(std::min(rows, height)));
    for (int first = 0; first < height; first += rows) {
        ThrowIfStopRequested(stop);
        const int count = std::min(rows, height - first);
        fill(first, count, pixels.data());
        // The end row is exclusive. The type given here is that of the buffer, the same one the
        // file was opened with.
        if (!writer->write_scanlines(first, first + count, 0, type, pixels.data())) {
            WriteFailed(*writer, output);
        }
    }
    // Data may reach the disk only on closing, so a full disk can show up here first. Checking it
    // keeps an incomplete file from being taken as ready to commit.
    if (!writer->close()) {
        WriteFailed(*writer, output);
    }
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

// Opens the file but decodes no pixels, so it is cheap enough to ask before a run. The depth is
// the working depth the file's type maps to, not its exact type.
ImageFileInfo ProbeImageFile(const std::string& path) {
    auto input = OpenImageInput(path);
    const OIIO::ImageSpec& spec = input->spec();
    ImageFileInfo info;
    info.width = spec.width;
    info.height = spec.height;
    info.channels = spec.nchannels;
    info.depth = DepthOfType(spec.format);
    info.movie = spec.get_int_attribute("oiio:Movie", 0) != 0;
    return info;
}

host_sim::Image ReadImageFile(const std::string& path, host_sim::PixelFormat format,
                              const StopRequest& stop) {
    host_sim::Image image;
    std::vector<unsigned char> pixels;
    ReadImageFileInto(path, format, stop, image, pixels);
    return image;
}

void ReadImageFileInto(const std::string& path, host_sim::PixelFormat format,
                       const StopRequest& stop, host_sim::Image& image,
                       std::vector<unsigned char>& pixels) {
    auto input = OpenImageInput(path);
    ReadInputImage(*input, "'" + path + "'", format, stop, image, pixels);
}

void EncodeImageFile(const host_sim::Image& image, AtomicOutput& output,
                     const ImageWriteSettings& settings, const StopRequest& stop) {
    std::vector<unsigned char> pixels;
    EncodeImageFile(image, output, settings, stop, pixels);
}

void EncodeImageFile(const host_sim::Image& image, AtomicOutput& output,
                     const ImageWriteSettings& settings, const StopRequest& stop,
                     std::vector<unsigned char>& pixels) {
    // The channel count drives both the file's layout and what the fill step loads, so the two
    // must stay the same value.
    const int channels = settings.matte ? 1 : 4;
    WriteRows(output, image.Width(), image.Height(), channels, FileTypeOf(image.Format().depth),
              settings, stop, pixels, [&](int first, int count, unsigned char* rows) {
                  LoadInterleavedRows(image, channels, first, count, rows);
              });
}

void EncodeRgba8File(AtomicOutput& output, int width, int height, const std::uint8_t* rgba,
                     const ImageWriteSettings& settings, const StopRequest& stop) {
    ImageWriteSettings colour = settings;
    colour.matte = false;
    std::vector<unsigned char> pixels;
    const std::size_t row_bytes = std::size_t(width) * 4;
    WriteRows(output, width, height, 4, OIIO::TypeDesc::UINT8, colour, stop, pixels,
              [&](int first, int count, unsigned char* rows) {
                  // The offset is computed in size_t, as a large picture's byte count would
                  // overflow int. The source rows must be tightly packed, without padding.
                  std::copy_n(rgba + std::size_t(first) * row_bytes, std::size_t(count) * row_bytes,
                              rows);
              });
}

void WriteImageFile(const host_sim::Image& image, const std::string& path) {
    AtomicOutput output(path);
    EncodeImageFile(image, output, ImageWriteSettings{});
    // Reached only when encoding did not throw, so a failed write does not get renamed to path.
    output.Commit();
}

void WriteRgba8File(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    AtomicOutput output(path);
    EncodeRgba8File(output, width, height, rgba, ImageWriteSettings{});
    output.Commit();
}

}  // namespace chromasift_cli
