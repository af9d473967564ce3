/*
 * Copies pixel values between unpadded interleaved or planar buffers and the rows of a host image,
 * rescaling 16-bit values on the way. The public row functions pick the value type from the
 * image's depth; Store and Load then pick the slot order and the channel count, and hand over to a
 * loop compiled for that combination. The whole-image calls are the row calls from row 0 over the
 * full height. The planar pair works apart from this, for float only, with one index formula for
 * both directions. The caller supplies a buffer large enough for the rows it names.
 */
#include "cli/image_pixels.h"

#include <cstdint>
#include <cstring>

#include "cli/depth_mapping.h"

namespace chromasift_cli {

namespace {

using host_sim::ChannelDepth;
using host_sim::ChannelRole;

// The file's type of a depth and the map between its scale and the host's.
template <typename T>
struct FileScale;
template <>
struct FileScale<float> {
    // Opaque in the file's scale, not the host's: StoreRows passes it through ToHost just like a
    // value it has read.
    static constexpr float kOpaque = 1.0f;
    static float ToHost(float v) { return v; }
    static float ToFile(float v) { return v; }
};
template <>
struct FileScale<std::uint8_t> {
    static constexpr std::uint8_t kOpaque = 255;
    static std::uint8_t ToHost(std::uint8_t v) { return v; }
    static std::uint8_t ToFile(std::uint8_t v) { return v; }
};
// The one depth whose scales differ: the file's white of 65535 corresponds to 32768 in the host,
// so copying the bits unchanged would give wrong levels.
template <>
struct FileScale<std::uint16_t> {
    static constexpr std::uint16_t kOpaque = 65535;
    static std::uint16_t ToHost(std::uint16_t v) { return FileToHost16(v); }
    static std::uint16_t ToFile(std::uint16_t v) { return HostToFile16(v); }
};

// The slot counts values of T, not bytes: slot 2 of a 16-bit pixel starts at byte 4. The copy goes
// through memcpy because a byte buffer promises no alignment for T, and a cast pointer would also
// break the aliasing rules.
template <typename T>
void Put(unsigned char* pixel, int slot, T value) {
    std::memcpy(pixel + slot * int(sizeof(T)), &value, sizeof(T));
}

template <typename T>
T Get(const unsigned char* pixel, int slot) {
    T value;
    std::memcpy(&value, pixel + slot * int(sizeof(T)), sizeof(T));
    return value;
}

// Where each channel sits among the four values of a host pixel, as an index from 0 to 3; ARGB
// gives r = 1, g = 2, b = 3, a = 0.
struct Slots {
    int r, g, b, a;
    explicit Slots(host_sim::ChannelOrder order)
        : r(host_sim::ChannelSlot(order, ChannelRole::kRed)),
          g(host_sim::ChannelSlot(order, ChannelRole::kGreen)),
          b(host_sim::ChannelSlot(order, ChannelRole::kBlue)),
          a(host_sim::ChannelSlot(order, ChannelRole::kAlpha)) {}
};

// The loops below have the channel count and the pixel's slots as constants, so that the compiler
// turns a row into shuffles; they are chosen once per image.
// file_step: bytes per file pixel; kPacked: kChannels values of T, a constant the loop can use.
template <typename T, int kChannels, int R, int G, int B, int A, bool kPacked>
void StoreRows(const unsigned char* source, std::size_t file_step, A_long first_row, A_long rows,
               host_sim::Image& image) {
    // Packed pixels get a step known at compile time. Otherwise the caller's step counts: five
    // 16-bit channels make 10 bytes, of which the first 8 are read.
    const std::size_t step = kPacked ? std::size_t(kChannels) * sizeof(T) : file_step;
    using Scale = FileScale<T>;
    // With one or two channels, green and blue are read from value 0 like red, which makes the
    // pixel grey.
    constexpr bool kGrey = kChannels <= 2;
    constexpr int kGreen = kGrey ? 0 : 1;
    constexpr int kBlue = kGrey ? 0 : 2;
    // For one and three channels this index lies outside the file's pixel; kHasAlpha is false
    // then, so it is not read.
    constexpr int kAlpha = kChannels == 2 ? 1 : 3;
    constexpr bool kHasAlpha = kChannels == 2 || kChannels >= 4;
    const std::size_t width = std::size_t(image.Width());
    for (A_long y = first_row; y < first_row + rows; ++y) {
        unsigned char* row = image.Row(y);
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned char* in = source + x * step;
            unsigned char* pixel = row + x * 4 * sizeof(T);
            Put(pixel, R, Scale::ToHost(Get<T>(in, 0)));
            Put(pixel, G, Scale::ToHost(Get<T>(in, kGreen)));
            Put(pixel, B, Scale::ToHost(Get<T>(in, kBlue)));
            Put(pixel, A,
                kHasAlpha ? Scale::ToHost(Get<T>(in, kAlpha)) : Scale::ToHost(Scale::kOpaque));
        }
        // The source moves on by whole rows from its own start, so its first row belongs to
        // first_row of the image and not to row 0.
        source += width * step;
    }
}

// The reverse of StoreRows, for one or four channels. The target's first row likewise receives
// first_row of the image.
template <typename T, int kChannels, int R, int G, int B, int A>
void LoadRows(const host_sim::Image& image, A_long first_row, A_long rows, unsigned char* target) {
    using Scale = FileScale<T>;
    const std::size_t width = std::size_t(image.Width());
    constexpr std::size_t kStep = std::size_t(kChannels) * sizeof(T);
    for (A_long y = first_row; y < first_row + rows; ++y) {
        const unsigned char* row = image.Row(y);
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned char* pixel = row + x * 4 * sizeof(T);
            unsigned char* out = target + x * kStep;
            Put(out, 0, Scale::ToFile(Get<T>(pixel, R)));
            // A one-channel target has room for a single value per pixel, so the other three
            // writes must not exist in that variant.
            if constexpr (kChannels == 4) {
                Put(out, 1, Scale::ToFile(Get<T>(pixel, G)));
                Put(out, 2, Scale::ToFile(Get<T>(pixel, B)));
                Put(out, 3, Scale::ToFile(Get<T>(pixel, A)));
            }
        }
        target += width * kStep;
    }
}

// The image's channel order as the slots of red, green, blue and alpha: ARGB or BGRA.
template <typename Run>
void WithSlots(host_sim::ChannelOrder order, Run run) {
    // Turns the run-time order into template arguments. Anything that is not ARGB takes the BGRA
    // branch, so a further order would need a branch of its own here. The slots cannot be deduced
    // from function arguments, hence the spelled-out operator() call.
    const Slots slots(order);
    if (slots.r == 1 && slots.g == 2 && slots.b == 3 && slots.a == 0) {
        run.template operator()<1, 2, 3, 0>();
    } else {
        run.template operator()<2, 1, 0, 3>();
    }
}

template <typename T>
void Store(const unsigned char* source, int channels, A_long first, A_long rows,
           host_sim::Image& image) {
    // Only the default case below uses this value; the packed variants work out their own constant
    // step.
    const std::size_t step = std::size_t(channels) * sizeof(T);
    WithSlots(image.Format().order, [&]<int R, int G, int B, int A>() {
        switch (channels) {
            case 1:
                return StoreRows<T, 1, R, G, B, A, true>(source, step, first, rows, image);
            case 2:
                return StoreRows<T, 2, R, G, B, A, true>(source, step, first, rows, image);
            case 3:
                return StoreRows<T, 3, R, G, B, A, true>(source, step, first, rows, image);
            case 4:
                return StoreRows<T, 4, R, G, B, A, true>(source, step, first, rows, image);
            default:
                // Channels beyond the fourth are skipped by the step.
                return StoreRows<T, 4, R, G, B, A, false>(source, step, first, rows, image);
        }
    });
}

template <typename T>
void Load(const host_sim::Image& image, int channels, A_long first, A_long rows,
          unsigned char* target) {
    WithSlots(image.Format().order, [&]<int R, int G, int B, int A>() {
        // Any count but 1 is written as four values per pixel, so the target must have room for
        // four.
        if (channels == 1) {
            LoadRows<T, 1, R, G, B, A>(image, first, rows, target);
        } else {
            LoadRows<T, 4, R, G, B, A>(image, first, rows, target);
        }
    });
}

// The four planes in FFmpeg's order: green, blue, red, alpha.
struct Planes {
    // Values in one plane, not bytes.
    std::size_t size;
    // Indexed by plane, giving the slot in the host pixel: 2, 3, 1, 0 for ARGB and 1, 0, 2, 3 for
    // BGRA.
    int slot[4];
    explicit Planes(const host_sim::Image& image)
        : size(std::size_t(image.Width()) * std::size_t(image.Height())) {
        const Slots slots(image.Format().order);
        slot[0] = slots.g;
        slot[1] = slots.b;
        slot[2] = slots.r;
        slot[3] = slots.a;
    }
};

}  // namespace

void StoreInterleaved(const void* pixels, int channels, host_sim::Image& image) {
    StoreInterleavedRows(pixels, channels, 0, image.Height(), image);
}

void LoadInterleaved(const host_sim::Image& image, int channels, void* pixels) {
    LoadInterleavedRows(image, channels, 0, image.Height(), pixels);
}

void StoreInterleavedRows(const void* pixels, int channels, A_long first_row, A_long rows,
                          host_sim::Image& image) {
    const auto* bytes = static_cast<const unsigned char*>(pixels);
    // The buffer carries no type of its own: its values must already have the type that belongs to
    // the image's depth.
    switch (image.Format().depth) {
        case ChannelDepth::k8Bit:
            return Store<std::uint8_t>(bytes, channels, first_row, rows, image);
        case ChannelDepth::k16Bit:
            return Store<std::uint16_t>(bytes, channels, first_row, rows, image);
        case ChannelDepth::kFloat:
            return Store<float>(bytes, channels, first_row, rows, image);
    }
}

void LoadInterleavedRows(const host_sim::Image& image, int channels, A_long first_row, A_long rows,
                         void* pixels) {
    auto* bytes = static_cast<unsigned char*>(pixels);
    switch (image.Format().depth) {
        case ChannelDepth::k8Bit:
            return Load<std::uint8_t>(image, channels, first_row, rows, bytes);
        case ChannelDepth::k16Bit:
            return Load<std::uint16_t>(image, channels, first_row, rows, bytes);
        case ChannelDepth::kFloat:
            return Load<float>(image, channels, first_row, rows, bytes);
    }
}

// The depth is not looked at: the pixel pointer moves by 16 bytes, which fits float images only.
void StorePlanarGbra(const void* planes, host_sim::Image& image) {
    const auto* bytes = static_cast<const unsigned char*>(planes);
    const Planes layout(image);
    const std::size_t width = std::size_t(image.Width());
    for (A_long y = 0; y < image.Height(); ++y) {
        unsigned char* pixel = image.Row(y);
        const std::size_t first = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x, pixel += 4 * sizeof(float)) {
            for (int plane = 0; plane < 4; ++plane) {
                // An index in values: in a 4 x 2 image a plane has 8, so red (plane 2) at x = 1, y
                // = 1 is 2 * 8 + 4 + 1 = 21, at byte 84.
                const std::size_t at = std::size_t(plane) * layout.size + first + x;
                Put(pixel, layout.slot[plane], Get<float>(bytes + at * sizeof(float), 0));
            }
        }
    }
}

void LoadPlanarGbra(const host_sim::Image& image, void* planes) {
    auto* bytes = static_cast<unsigned char*>(planes);
    const Planes layout(image);
    const std::size_t width = std::size_t(image.Width());
    for (A_long y = 0; y < image.Height(); ++y) {
        const unsigned char* pixel = image.Row(y);
        const std::size_t first = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x, pixel += 4 * sizeof(float)) {
            for (int plane = 0; plane < 4; ++plane) {
                // The same index as in StorePlanarGbra; the two must stay alike for a round trip
                // to keep each value in its place.
                const std::size_t at = std::size_t(plane) * layout.size + first + x;
                Put(bytes + at * sizeof(float), 0, Get<float>(pixel, layout.slot[plane]));
            }
        }
    }
}

}  // namespace chromasift_cli
