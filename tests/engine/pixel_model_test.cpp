/*
 * Pins down the pixel layer to exact results: where each colour role sits in memory, how rows are
 * addressed, and how channels are normalised, premultiplied and stored in 8-bit, 16-bit and float
 * form. Pixels are built and compared by role, so one table of cases can serve both byte orders,
 * while the layout test ties the roles to raw memory. Expected values repeat the arithmetic in the
 * same precision and grouping and are mostly compared for equality, so even a change in the last
 * bit fails. Footage goes through two steps, a premultiplication that yields doubles and a store
 * that converts them to the channel type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/pixel_formats.h"
#include "engine/pixel_operations.h"
#include "engine/truncate_to_channel.h"

namespace {

// Colours are multiplied by this rounded reciprocal rather than divided by 255. The two can differ
// in the last bit, which matters to exact comparisons.
constexpr double kInv255 = 0.00392156862745098;
// The single-precision reciprocal is a separate constant because the selection source is
// premultiplied in float, where truncation can land on a different whole number than in double.
constexpr float kInv255Single = 0.003921568859368563f;
constexpr double kInv255Squared = 1.5378700499807765e-05;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets channels by role, so the same arguments describe the same colour in either byte order. The
// four arguments must share one type, and the casts do not clamp: 256 would become 0 in an 8-bit
// channel.
template <class Pixel, class T>
Pixel MakePixel(T red, T green, T blue, T alpha) {
    Pixel pixel{};
    pixel.Red() = static_cast<typename Pixel::Channel>(red);
    pixel.Green() = static_cast<typename Pixel::Channel>(green);
    pixel.Blue() = static_cast<typename Pixel::Channel>(blue);
    pixel.Alpha() = static_cast<typename Pixel::Channel>(alpha);
    return pixel;
}

// Compares for exact equality, floats included. A NaN channel can't be checked here, because NaN
// is unequal to itself.
template <class Pixel, class T>
void ExpectChannels(const Pixel& pixel, T red, T green, T blue, T alpha) {
    EXPECT_EQ(pixel.Red(), red);
    EXPECT_EQ(pixel.Green(), green);
    EXPECT_EQ(pixel.Blue(), blue);
    EXPECT_EQ(pixel.Alpha(), alpha);
}

TEST(PixelLayout, RolesMapToTheMemoryOrderOfEachFormat) {
    // Four different values make any swap of roles visible: the leading 10 is alpha in ARGB but
    // blue in BGRA.
    const std::uint8_t bytes[4] = {10, 20, 30, 40};
    PixelARGB8 argb;
    std::memcpy(&argb, bytes, sizeof argb);
    ExpectChannels(argb, 20, 30, 40, 10);
    PixelBGRA8 bgra;
    std::memcpy(&bgra, bytes, sizeof bgra);
    ExpectChannels(bgra, 30, 20, 10, 40);

    // These values need both bytes of a channel, and 40000 also exceeds the signed 16-bit range,
    // so a narrower or signed reading would show.
    const std::uint16_t words[4] = {1000, 2000, 3000, 40000};
    PixelARGB16 argb16;
    std::memcpy(&argb16, words, sizeof argb16);
    ExpectChannels(argb16, 2000, 3000, 40000, 1000);
    PixelBGRA16 bgra16;
    std::memcpy(&bgra16, words, sizeof bgra16);
    ExpectChannels(bgra16, 3000, 2000, 1000, 40000);

    // Values below 0 and above 1 must come back unchanged, since reading a float pixel does not
    // clamp.
    const float floats[4] = {0.25f, -0.5f, 2.0f, 1.0f};
    PixelARGBFloat argbf;
    std::memcpy(&argbf, floats, sizeof argbf);
    ExpectChannels(argbf, -0.5f, 2.0f, 1.0f, 0.25f);
    PixelBGRAFloat bgraf;
    std::memcpy(&bgraf, floats, sizeof bgraf);
    ExpectChannels(bgraf, 2.0f, -0.5f, 0.25f, 1.0f);
}

TEST(PixelArray, AddressesPaddedRowsFromTheDataPointer) {
    // 3 rows of 2 pixels of 8 bytes plus 4 bytes of padding per row.
    constexpr std::int32_t kStride = 2 * 8 + 4;
    // Rows start at bytes 0, 20 and 40, so the pixel at x 1, y 2 is at 40 + 8 = 48. The stride
    // counts bytes, not pixels.
    std::vector<std::byte> memory(3 * kStride);
    PixelArrayARGB16 array{2, 3, kStride, 0, 0, memory.data()};
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 2; ++x) {
            EXPECT_EQ(reinterpret_cast<std::byte*>(&array.At(x, y)),
                      memory.data() + y * kStride + x * 8);
            // Both ways of addressing must agree, so that a loop may fetch a row once and index
            // it.
            EXPECT_EQ(&array.Row(y)[x], &array.At(x, y));
        }
    }
}

TEST(PixelArray, NegativeRowStrideWalksUpwardsFromRowZero) {
    // Rows stored bottom-up: row 0 is the last row in memory.
    constexpr std::int32_t kRowBytes = 3 * 4;
    // The 48 bytes hold their own index, so a value read through the array tells which byte it
    // came from.
    std::vector<std::uint8_t> memory(4 * kRowBytes);
    for (std::size_t i = 0; i < memory.size(); ++i) {
        memory[i] = static_cast<std::uint8_t>(i);
    }
    // With a negative stride the data pointer must address row 0, here byte 36. Row 3 then lands
    // on byte 0; a pointer to the start of the buffer would put rows 1 to 3 in front of it.
    PixelArrayBGRA8 array{3, 4, -kRowBytes, 0, 0, memory.data() + 3 * kRowBytes};
    for (std::int32_t y = 0; y < 4; ++y) {
        const std::uint8_t* row = memory.data() + (3 - y) * kRowBytes;
        EXPECT_EQ(reinterpret_cast<std::uint8_t*>(array.Row(y)), row);
        // Pixel 2 of the row, blue first in memory.
        EXPECT_EQ(array.At(2, y).Blue(), row[8]);
        EXPECT_EQ(array.At(2, y).Alpha(), row[11]);
    }
}

TEST(PixelArray, OffsetsOfFramesAboveTwoGigabytesDoNotOverflow) {
    // ByteOffset needs no array or memory, so frames far too large to allocate can be tested.
    // Already 40000 x 80000 = 3,200,000,000 exceeds the 32-bit maximum of 2,147,483,647, so the
    // product has to be formed in 64 bits.
    struct Case {
        std::int32_t x, y, row_stride;
        std::int64_t expected;
    };
    // Float pixels are 16 bytes.
    const Case cases[] = {
        {0, 40000, 80000, 3'200'000'000},
        {3, 40000, 80000, 3'200'000'048},
        {5, 40000, -80000, -3'200'000'000 + 80},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(),
         // (2^31 - 1)^2 + (2^31 - 1) x 16
         4'611'686'014'132'420'609 + 34'359'738'352},
        {0, 65535, std::numeric_limits<std::int32_t>::min(), -140'735'340'871'680},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelArrayARGBFloat::ByteOffset(c.x, c.y, c.row_stride), c.expected)
            << c.x << ", " << c.y << " stride " << c.row_stride;
    }
    // Here a pixel is 4 bytes wide: 30000 x 100000 + 7 x 4.
    EXPECT_EQ(PixelArrayARGB8::ByteOffset(7, 30000, 100000), 3'000'000'028);
}

TEST(NormalizeColor, ScalesIntegerChannelsAndKeepsFloatChannels) {
    // Alpha is given an odd value to show that it leaves the normalised colour alone.
    const NormalizedColor c8 = NormalizeColor(MakePixel<PixelARGB8>(255, 0, 51, 7));
    EXPECT_EQ(c8.red, 1.0);
    EXPECT_EQ(c8.green, 0.0);
    EXPECT_EQ(c8.blue, 51.0 * kInv255);

    // White is 32768 in 16-bit, not 65535, so 16384 is exactly one half.
    const NormalizedColor c16 = NormalizeColor(MakePixel<PixelBGRA16>(32768, 16384, 65535, 0));
    EXPECT_EQ(c16.red, 1.0);
    EXPECT_EQ(c16.green, 0.5);
    EXPECT_EQ(c16.blue, 65535.0 / 32768.0) << "above white is not clamped";

    const NormalizedColor cf = NormalizeColor(MakePixel<PixelARGBFloat>(2.0f, -0.5f, 0.1f, 0.0f));
    EXPECT_EQ(cf.red, 2.0);
    EXPECT_EQ(cf.green, -0.5);
    // The float is widened without rounding to the decimal, so the expected value is 0.1f as a
    // double, not 0.1.
    EXPECT_EQ(cf.blue, static_cast<double>(0.1f));
}

template <class Pixel>
void ExpectSelectionPremultiplication8() {
    struct Case {
        int red, green, blue, alpha;
        int expected_red, expected_green, expected_blue;
    };
    const Case cases[] = {
        {200, 10, 255, 128, 100, 5, 128},  // 200 x 128/255 = 100.39
        {255, 254, 1, 255, 255, 254, 1},   // opaque keeps its colour
        {255, 255, 255, 0, 0, 0, 0},       // transparent is judged as black
        {90, 3, 77, 1, 0, 0, 0},
        // 255 x 33/255 is 33 in single precision, 32 in double: the precision is part of the
        // result.
        {255, 85, 170, 33, 33, 11, 22},
    };
    for (const Case& c : cases) {
        Pixel pixel = MakePixel<Pixel>(c.red, c.green, c.blue, c.alpha);
        // Works in place and leaves alpha as it was, unlike the footage version, which multiplies
        // alpha as well.
        PremultiplySelectionSource(pixel);
        ExpectChannels(pixel, c.expected_red, c.expected_green, c.expected_blue, c.alpha);
        // The same product written out in single precision.
        const float f = static_cast<float>(c.alpha) * kInv255Single;
        EXPECT_EQ(pixel.Red(), static_cast<int>(static_cast<float>(c.red) * f));
        EXPECT_EQ(pixel.Blue(), static_cast<int>(static_cast<float>(c.blue) * f));
    }
}

TEST(PremultiplySelectionSource, EightBitTruncatesTheSinglePrecisionProduct) {
    ExpectSelectionPremultiplication8<PixelARGB8>();
    ExpectSelectionPremultiplication8<PixelBGRA8>();
}

TEST(PremultiplySelectionSource, SixteenBitAboveWhiteClampsToTheChannelRange) {
    // One half of 1001 is 500.5, stored as 500: the fraction is dropped, not rounded.
    PixelARGB16 half = MakePixel<PixelARGB16>(32768, 1001, 0, 16384);
    PremultiplySelectionSource(half);
    ExpectChannels<PixelARGB16, int>(half, 16384, 500, 0, 16384);

    // Alpha and colour above white give products above 65535, which must not wrap or be UB.
    PixelBGRA16 over = MakePixel<PixelBGRA16>(65535, 40000, 32768, 65535);
    PremultiplySelectionSource(over);
    // The constant is 2^-15, so the factor is exactly 65535 / 32768. Blue reaches 65535 without
    // help, while red (about 131068) and green (about 79999) have to be clamped.
    const float f = 65535.0f * 3.0517578125e-05f;
    EXPECT_EQ(32768.0f * f, 65535.0f);
    ExpectChannels<PixelBGRA16, int>(over, 65535, 65535, 65535, 65535);
}

TEST(PremultiplySelectionSource, FloatMultipliesBySingleAlphaWithoutClamping) {
    PixelARGBFloat pixel = MakePixel<PixelARGBFloat>(2.0f, -0.5f, 0.3f, 0.7f);
    PremultiplySelectionSource(pixel);
    // The products are formed in float; in double they could differ from the expected values.
    ExpectChannels(pixel, 2.0f * 0.7f, -0.5f * 0.7f, 0.3f * 0.7f, 0.7f);
    PixelBGRAFloat over = MakePixel<PixelBGRAFloat>(1.5f, 1.0f, 0.0f, 3.0f);
    PremultiplySelectionSource(over);
    ExpectChannels(over, 4.5f, 3.0f, 0.0f, 3.0f);
}

TEST(PremultiplyFootage, IncludesAlphaAndTruncatesOnStore) {
    struct Case {
        int red, green, blue, alpha;
        int expected_red, expected_green, expected_blue, expected_alpha;
    };
    // Alpha is scaled by itself: 128 x 128 / 255 = 64.25 is stored as 64. Green 255 in the same
    // row gives 128, and blue 3 gives 1.5, stored as 1.
    const Case cases[] = {
        {255, 254, 128, 254, 253, 253, 127, 253},  // 255 x 254 x 254/255^2 falls just below 254
        {255, 254, 1, 255, 255, 254, 1, 255},      // opaque keeps its values
        {200, 100, 50, 0, 0, 0, 0, 0},             // transparent becomes transparent black
        {200, 255, 3, 128, 100, 128, 1, 64},
        // The double constant (1/255)^2 puts these just below the whole number.
        {255, 85, 170, 3, 2, 0, 1, 0},
        {255, 51, 204, 5, 4, 0, 3, 0},
    };
    for (const Case& c : cases) {
        const PixelValues values =
            PremultiplyFootage(MakePixel<PixelBGRA8>(c.red, c.green, c.blue, c.alpha));
        // The factor brings alpha to the unit range while keeping the result in channel units. Its
        // grouping must match the code under test, since the next four checks allow no tolerance.
        const double k = static_cast<double>(c.alpha) * kInv255Squared * 255.0;
        EXPECT_EQ(values.red, c.red * k);
        EXPECT_EQ(values.green, c.green * k);
        EXPECT_EQ(values.blue, c.blue * k);
        EXPECT_EQ(values.alpha, c.alpha * k);
        PixelBGRA8 stored{};
        // The values keep their fraction until this point; only the store truncates them.
        StorePixel(stored, values);
        ExpectChannels(stored, c.expected_red, c.expected_green, c.expected_blue, c.expected_alpha);
    }
    // One double step below 254, which is why this red is stored as 253.
    EXPECT_EQ(PremultiplyFootage(MakePixel<PixelARGB8>(255, 0, 0, 254)).red, 253.99999999999997);
}

TEST(PremultiplyFootage, SixteenBitAndFloat) {
    // Dividing by 32768 is exact in binary, so opaque 16-bit pixels keep their values without the
    // small shortfall seen in 8-bit.
    const PixelValues opaque = PremultiplyFootage(MakePixel<PixelARGB16>(32768, 12345, 1, 32768));
    EXPECT_EQ(opaque.red, 32768.0);
    EXPECT_EQ(opaque.green, 12345.0);
    EXPECT_EQ(opaque.blue, 1.0);
    EXPECT_EQ(opaque.alpha, 32768.0);
    const PixelValues half = PremultiplyFootage(MakePixel<PixelBGRA16>(32768, 1000, 3, 16384));
    EXPECT_EQ(half.red, 16384.0);
    EXPECT_EQ(half.green, 500.0);
    EXPECT_EQ(half.blue, 1.5);
    EXPECT_EQ(half.alpha, 8192.0);

    // Float: k is alpha itself, and nothing is clamped.
    const PixelValues f = PremultiplyFootage(MakePixel<PixelARGBFloat>(2.0f, -0.5f, 0.3f, 0.7f));
    // Alpha is widened first and the products are formed in double, unlike those of the selection
    // source.
    const double alpha = static_cast<double>(0.7f);
    EXPECT_EQ(f.red, 2.0 * alpha);
    EXPECT_EQ(f.green, -0.5 * alpha);
    EXPECT_EQ(f.blue, static_cast<double>(0.3f) * alpha);
    EXPECT_EQ(f.alpha, alpha * alpha);
}

TEST(StorePixel, IntegerChannelsTruncateAndClampToTheChannelType) {
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so the limits
    // have to be applied before the cast. The upper limit is that of the channel type, not white:
    // 40000 would survive in 16-bit.
    struct Case {
        double value;
        int expected8;
        int expected16;
    };
    const Case cases[] = {
        {0.0, 0, 0},
        {0.999999, 0, 0},
        {1.0, 1, 1},
        {127.5, 127, 127},
        {254.99999999999997, 254, 254},
        {255.0, 255, 255},
        {255.9, 255, 255},
        {300.0, 255, 300},
        {32768.0, 255, 32768},
        {65534.999, 255, 65534},
        {65535.0, 255, 65535},
        {70000.0, 255, 65535},  // above-white 16-bit input can produce it
        {1e300, 255, 65535},
        {std::numeric_limits<double>::infinity(), 255, 65535},
        {-0.5, 0, 0},
        {-3.0, 0, 0},
        {-std::numeric_limits<double>::infinity(), 0, 0},
        {kNaN, 0, 0},
    };
    for (const Case& c : cases) {
        PixelARGB8 p8{};
        StorePixel(p8, {c.value, c.value, c.value, c.value});
        ExpectChannels(p8, c.expected8, c.expected8, c.expected8, c.expected8);
        PixelBGRA16 p16{};
        // Only red carries the tested value; the small distinct numbers beside it would reveal a
        // channel written to the wrong place.
        StorePixel(p16, {c.value, 1.0, 2.0, 3.0});
        ExpectChannels(p16, c.expected16, 1, 2, 3);
    }
}

TEST(TruncateToChannel, SinglePrecisionProductsTakeTheSamePath) {
    struct Case {
        float value;
        int expected8;
        int expected16;
    };
    // 131068 is about what 65535 gives when premultiplied by an alpha of 65535, the largest 16-bit
    // product.
    const Case cases[] = {
        {0.75f, 0, 0},
        {100.99f, 100, 100},
        {255.5f, 255, 255},
        {256.0f, 255, 256},
        {65535.0f, 255, 65535},
        {131068.0f, 255, 65535},
        {-1.0f, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {std::numeric_limits<float>::infinity(), 255, 65535},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateToChannel<std::uint8_t>(c.value), c.expected8) << c.value;
        EXPECT_EQ(TruncateToChannel<std::uint16_t>(c.value), c.expected16) << c.value;
    }
}

TEST(StorePixel, FloatChannelsRoundToNearestWithoutClamping) {
    PixelBGRAFloat pixel{};
    // The last value fits a double exactly but no float: floats just above 1 are 2^-23 apart.
    StorePixel(pixel, {0.1, -2.5, 1e10, 1.0 + 0x1p-24 + 0x1p-40});
    // 1 + 2^-24 + 2^-40 lies just above the midpoint of two floats: rounds up, not down.
    ExpectChannels(pixel, 0.1f, -2.5f, 1e10f, 1.0f + 0x1p-23f);
    // A float channel passes NaN on, where the integer formats store 0.
    StorePixel(pixel, {kNaN, 0.0, 0.0, 0.0});
    EXPECT_TRUE(std::isnan(pixel.Red()));
}

}  // namespace
