/*
 * Pins down how Image lays out pixels in memory, converts channel values, guards its padding and
 * owns its bytes. Tests write through SetPixel and then look at the result from two sides:
 * GetPixel, and the raw bytes behind the PF_LayerDef that an effect would receive. Reading the
 * bytes independently catches a mistake that the setter and getter have in common. The broad test
 * crosses the formats in kAllPixelFormats with the layouts in kLayouts, and the later ones each
 * take a few chosen images.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "host_sim/image.h"

namespace {

using host_sim::ChannelDepth;
using host_sim::Image;
using host_sim::ImageLayout;
using host_sim::PixelFormat;
using host_sim::Rgba;

struct LayoutCase {
    const char* label;
    ImageLayout layout;
};

// The fields are width, height, origin x, origin y, padding bytes per row and the bottom-up flag.
// Paddings of 16 and 32 are whole multiples of 1, 2 and 4 byte channels, so each layout is valid
// for each depth.
const LayoutCase kLayouts[] = {
    {"plain", {5, 3}},
    {"origin", {5, 3, 7, -2}},
    {"padded", {5, 3, 0, 0, 16}},
    {"bottom-up", {5, 3, 0, 0, 0, true}},
    {"padded bottom-up with origin", {4, 6, -3, 9, 32, true}},
    {"single pixel", {1, 1}},
};

// Reads one channel straight from the world's bytes, the way an effect addresses them.
double ReadFromWorld(const PF_LayerDef& world, PixelFormat format, A_long x, A_long y, int slot) {
    const int channel_bytes = host_sim::BytesPerChannel(format.depth);
    const auto* at = static_cast<const unsigned char*>(world.data) +
                     std::ptrdiff_t(y) * world.rowbytes +
                     std::ptrdiff_t(x) * host_sim::BytesPerPixel(format) + slot * channel_bytes;
    if (format.depth == ChannelDepth::k8Bit) {
        return *at;
    }
    if (format.depth == ChannelDepth::k16Bit) {
        std::uint16_t v;
        // Copied rather than read through a cast pointer, which would break the aliasing rules and
        // could be misaligned.
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    float v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

TEST(HostSimImage, EveryFormatAndLayoutPutsEachChannelWhereTheWorldSaysItIs) {
    for (PixelFormat format : host_sim::kAllPixelFormats) {
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(std::string(host_sim::PixelFormatName(format)) + ", " + c.label);
            Image image(format, c.layout);
            const PF_LayerDef& world = image.Layer();
            ASSERT_NE(world.data, nullptr);
            EXPECT_EQ(world.width, c.layout.width);
            EXPECT_EQ(world.height, c.layout.height);
            EXPECT_EQ(world.origin_x, c.layout.origin_x);
            EXPECT_EQ(world.origin_y, c.layout.origin_y);
            // For the padded 5 pixel layout this is 36 bytes at 8 bits a channel and 5 * 16 + 16 =
            // 96 for float.
            const A_long stride =
                c.layout.width * host_sim::BytesPerPixel(format) + c.layout.row_padding_bytes;
            EXPECT_EQ(world.rowbytes, c.layout.bottom_up ? -stride : stride);
            // Only 16-bit worlds carry the deep flag; float worlds do not.
            EXPECT_EQ((world.world_flags & PF_WorldFlag_DEEP) != 0,
                      format.depth == ChannelDepth::k16Bit);

            // The whole image is written before anything is read, so a pixel that lands on top of
            // another is noticed. The values are small enough to be stored exactly at each depth,
            // for instance {1, 2, 3, 200} at (0, 0).
            for (A_long y = 0; y < image.Height(); ++y) {
                for (A_long x = 0; x < image.Width(); ++x) {
                    image.SetPixel(x, y,
                                   Rgba{double(x + 1), double(y + 2), double(x + y + 3), 200});
                }
            }
            for (A_long y = 0; y < image.Height(); ++y) {
                for (A_long x = 0; x < image.Width(); ++x) {
                    // A slot is the channel's position within the pixel: red is 1 in ARGB and 2 in
                    // BGRA.
                    const int r = host_sim::ChannelSlot(format.order, host_sim::ChannelRole::kRed);
                    const int g =
                        host_sim::ChannelSlot(format.order, host_sim::ChannelRole::kGreen);
                    const int b = host_sim::ChannelSlot(format.order, host_sim::ChannelRole::kBlue);
                    const int a =
                        host_sim::ChannelSlot(format.order, host_sim::ChannelRole::kAlpha);
                    EXPECT_EQ(ReadFromWorld(world, format, x, y, r), x + 1);
                    EXPECT_EQ(ReadFromWorld(world, format, x, y, g), y + 2);
                    EXPECT_EQ(ReadFromWorld(world, format, x, y, b), x + y + 3);
                    EXPECT_EQ(ReadFromWorld(world, format, x, y, a), 200);
                    EXPECT_EQ(image.GetPixel(x, y),
                              (Rgba{double(x + 1), double(y + 2), double(x + y + 3), 200}));
                }
            }
            // None of the pixel writes spilled into the padding between rows.
            EXPECT_TRUE(image.PaddingIntact());
        }
    }
}

TEST(HostSimImage, ChannelOrderAndBottomUpRowsAreLaidOutAsTheHostsDo) {
    Image argb(host_sim::kARGB8, 1, 1);
    argb.SetPixel(0, 0, Rgba{1, 2, 3, 4});
    const auto* bytes = static_cast<const unsigned char*>(argb.Layer().data);
    EXPECT_EQ(bytes[0], 4);  // alpha, red, green, blue
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[3], 3);

    Image bgra(host_sim::kBGRA8, 1, 1);
    bgra.SetPixel(0, 0, Rgba{1, 2, 3, 4});
    bytes = static_cast<const unsigned char*>(bgra.Layer().data);
    EXPECT_EQ(bytes[0], 3);  // blue, green, red, alpha
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 4);

    // Bottom-up: row 0 is the last row in memory, and data points at it.
    Image flipped(host_sim::kARGB8, ImageLayout{2, 3, 0, 0, 0, true});
    flipped.SetPixel(0, 0, Rgba{9, 9, 9, 9});
    flipped.SetPixel(0, 2, Rgba{7, 7, 7, 7});
    const auto* row0 = static_cast<const unsigned char*>(flipped.Layer().data);
    EXPECT_EQ(row0[0], 9);
    // RowBytes is -8 here (two pixels of 4 bytes, bottom-up), so row 2 starts 16 bytes before row
    // 0.
    EXPECT_EQ(row0 + 2 * flipped.RowBytes(), flipped.Row(2));
    EXPECT_LT(flipped.Row(2), flipped.Row(0));
}

TEST(HostSimImage, IntegerChannelsRoundAndClampFloatChannelsKeepTheirValue) {
    Image eight(host_sim::kARGB8, 1, 1);
    // The half rounds up to 255, values outside 0 to 255 are clamped to the nearer end, and NaN
    // becomes 0.
    eight.SetPixel(0, 0, Rgba{254.5, -3, 1000, NAN});
    EXPECT_EQ(eight.GetPixel(0, 0), (Rgba{255, 0, 255, 0}));

    Image sixteen(host_sim::kBGRA16, 1, 1);
    // The clamp is at 65535 and not at 32768, so values between the two survive in 16-bit images.
    sixteen.SetPixel(0, 0, Rgba{32768, 32767.4, 70000, 1.5});
    EXPECT_EQ(sixteen.GetPixel(0, 0), (Rgba{32768, 32767, 65535, 2}));

    Image real(host_sim::kARGBFloat, 1, 1);
    // Float channels are not clamped. 1e300 is beyond the range of a float and turns into
    // infinity, while -0.25 and 2.5 are exact in binary and can be compared for equality.
    real.SetPixel(0, 0, Rgba{-0.25, 1e300, 2.5, INFINITY});
    const Rgba got = real.GetPixel(0, 0);
    EXPECT_EQ(got.r, -0.25);
    EXPECT_TRUE(std::isinf(got.g));
    EXPECT_EQ(got.b, 2.5);
}

TEST(HostSimImage, SentinelShowsUnwrittenPixelsAndPaddingGuardShowsStrayWrites) {
    for (PixelFormat format : host_sim::kAllPixelFormats) {
        SCOPED_TRACE(host_sim::PixelFormatName(format));
        Image image(format, ImageLayout{3, 2, 0, 0, 8});
        image.FillSentinel();
        EXPECT_EQ(image.CountSentinelPixels(), 6);
        // Even an all-zero pixel has to count as written, whatever the format.
        image.SetPixel(1, 1, Rgba{0, 0, 0, 0});
        EXPECT_FALSE(image.IsSentinel(1, 1));
        EXPECT_EQ(image.CountSentinelPixels(), 5);
        EXPECT_TRUE(image.PaddingIntact());
        // A stray 0 is detected only because the guard bytes hold something else.
        image.Row(1)[3 * host_sim::BytesPerPixel(format)] = 0;  // first padding byte of row 1
        EXPECT_FALSE(image.PaddingIntact());
    }
}

TEST(HostSimImage, EmptyImagesHaveNoPixelsAndBadLayoutsAreRefused) {
    // One zero dimension is enough to make an image empty, and row padding does not change that.
    const ImageLayout empties[] = {{0, 0}, {0, 4}, {4, 0}, {0, 3, 0, 0, 8}};
    for (const ImageLayout& layout : empties) {
        Image image(host_sim::kARGBFloat, layout);
        EXPECT_EQ(image.Layer().data, nullptr);
        EXPECT_EQ(image.CountSentinelPixels(), 0);
        // Filling has to cope with the null data pointer.
        image.FillSentinel();
        EXPECT_TRUE(image.PaddingIntact());
    }
    EXPECT_THROW(Image(host_sim::kARGB8, -1, 2), std::invalid_argument);
    // Padding must be a whole number of channels: 3 is no multiple of 2 bytes here, and below 6 is
    // no multiple of 4.
    EXPECT_THROW(Image(host_sim::kARGB16, ImageLayout{2, 2, 0, 0, 3}), std::invalid_argument);
    EXPECT_THROW(Image(host_sim::kARGBFloat, ImageLayout{2, 2, 0, 0, 6}), std::invalid_argument);
    Image small(host_sim::kARGB8, 2, 2);
    // Coordinates run from 0 to 1 in this image, so x = 2 is the first one past the edge.
    EXPECT_THROW(small.SetPixel(2, 0, Rgba{}), std::out_of_range);
    EXPECT_THROW(small.GetPixel(0, -1), std::out_of_range);
}

TEST(HostSimImage, SubLayerLendsPartOfTheImageAtItsOwnOrigin) {
    // With the origin at (10, 20) the image covers x from 10 up to 16 and y from 20 up to 25, ends
    // excluded.
    Image image(host_sim::kARGB16, ImageLayout{6, 5, 10, 20, 4, true});
    image.SetPixel(2, 3, Rgba{11, 22, 33, 44});
    // The rectangle is in the coordinates of the origin, not of the pixels: left 12 and top 23
    // mean pixel (12 - 10, 23 - 20) = (2, 3). Right and bottom are exclusive, which gives 15 - 12
    // = 3 by 25 - 23 = 2.
    const PF_LayerDef part = image.SubLayer(PF_LRect{12, 23, 15, 25});
    EXPECT_EQ(part.origin_x, 12);
    EXPECT_EQ(part.origin_y, 23);
    EXPECT_EQ(part.width, 3);
    EXPECT_EQ(part.height, 2);
    // The part shares the image's rows, so stepping down one row takes the full stride, negative
    // here.
    EXPECT_EQ(part.rowbytes, image.RowBytes());
    EXPECT_EQ(ReadFromWorld(part, host_sim::kARGB16, 0, 0, 1), 11);  // red of image pixel (2, 3)
    // A rectangle of no width gives an empty layer, whereas one that reaches outside the image
    // throws.
    EXPECT_EQ(image.SubLayer(PF_LRect{12, 23, 12, 25}).data, nullptr);
    EXPECT_THROW(image.SubLayer(PF_LRect{9, 20, 12, 22}), std::out_of_range);
}

TEST(HostSimImage, CopiesAreDeepAndMovesCarryTheView) {
    Image a(host_sim::kBGRAFloat, ImageLayout{2, 2, 1, 1, 4, true});
    a.SetPixel(1, 1, Rgba{0.5, 0.25, 0.125, 1});
    // The copy needs a view of its own buffer; a view copied as it stands would still point into
    // a.
    Image b = a;
    b.SetPixel(1, 1, Rgba{});
    EXPECT_EQ(a.GetPixel(1, 1), (Rgba{0.5, 0.25, 0.125, 1}));
    EXPECT_NE(a.Layer().data, b.Layer().data);
    // The layer view has to follow the pixels into c, along with the origin and the padding guard.
    Image c = std::move(a);
    EXPECT_EQ(c.GetPixel(1, 1), (Rgba{0.5, 0.25, 0.125, 1}));
    EXPECT_EQ(c.Layer().origin_x, 1);
    EXPECT_TRUE(c.PaddingIntact());
    EXPECT_EQ(a.Layer().data, nullptr);  // NOLINT(bugprone-use-after-move): moved-from is empty
}

}  // namespace
