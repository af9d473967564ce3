// The same bytes from every build: a fixed table of frames (every format and host dialect, soft
// curves on every channel, NaN, infinite and out-of-range float pixels) rendered through the
// loaded module, each output's hash compared with the one value stored here. The native legs and
// the Windows module under Wine must all produce it: nothing the platform's C library does may
// decide a bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

// FNV-1a over the output's pixel bytes, row by row, without the rows' padding.
std::uint64_t Fnv1a64(const Image& image) {
    std::uint64_t hash = 14695981039346656037u;
    const A_long row_bytes = image.Width() * host_sim::BytesPerPixel(image.Format());
    for (A_long y = 0; y < image.Height(); ++y) {
        const unsigned char* row = image.Row(y);
        for (A_long i = 0; i < row_bytes; ++i) {
            hash = (hash ^ row[i]) * 1099511628211u;
        }
    }
    return hash;
}

// Soft curves on all three channels, exponents the curves' power function cannot shortcut.
reference::Controls SoftCurves(bool selection_only) {
    reference::Controls c;
    c.selection_only = selection_only;
    c.hue = {10, 200, 0.35, 1.7, 30};
    c.saturation = {20, 250, -0.4, 0.6, 0};
    c.lightness = {5, 245, 0.1, 2.9, 0};
    return c;
}

// The known pixels, with NaN, infinities and far out-of-range channels in float frames.
Image Frame(PixelFormat format) {
    Image image = KnownImage(format, 61, 17);
    if (format.depth == host_sim::ChannelDepth::kFloat) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const Rgba specials[] = {
            {nan, 0.5, 0.2, 1.0},     {0.3, nan, 0.9, 1.0},  {0.7, 0.1, 0.4, nan},
            {inf, 0.2, 0.1, 1.0},     {0.2, -inf, 0.3, 1.0}, {3.5, 0.25, -1.0, 1.0},
            {-0.25, -0.5, -0.1, 1.0}, {1e30, 2.0, 0.5, 0.5}, {0.6, 0.4, 0.2, 4.0}};
        int i = 0;
        for (const Rgba& p : specials) {
            image.SetPixel((i * 7) % 61, (i * 5) % 17, p);
            ++i;
        }
    }
    return image;
}

struct HashCase {
    const char* name;
    HostDialect dialect;
    PixelFormat format;
    bool selection_only;
    std::uint64_t hash;
};

const HashCase kCases[] = {
    {"after effects, ARGB 8-bit", HostDialect::kAfterEffects, host_sim::kARGB8, false,
     0x4875445afec4ac28u},
    {"after effects, ARGB 16-bit", HostDialect::kAfterEffects, host_sim::kARGB16, true,
     0x87e9c6b34e3ce2c0u},
    {"after effects, ARGB float", HostDialect::kAfterEffects, host_sim::kARGBFloat, false,
     0x9c897715e40affd5u},
    {"after effects, ARGB float, selection", HostDialect::kAfterEffects, host_sim::kARGBFloat, true,
     0xa36d49190561a0ceu},
    {"premiere, BGRA 8-bit", HostDialect::kPremierePro, host_sim::kBGRA8, true,
     0x95b6908e3710fbe6u},
    {"premiere, BGRA 16-bit", HostDialect::kPremierePro, host_sim::kBGRA16, false,
     0x6e7512978af41558u},
    {"premiere, BGRA float", HostDialect::kPremierePro, host_sim::kBGRAFloat, false,
     0xa98602a41a3e4c29u},
    {"no smart render, ARGB 8-bit", HostDialect::kNoSmartRender, host_sim::kARGB8, true,
     0xced9e4b855d00820u},
    {"no smart render, ARGB 16-bit", HostDialect::kNoSmartRender, host_sim::kARGB16, false,
     0x72bb91701609b930u},
};

TEST(RenderHashes, EveryFrameHasItsStoredHashOnEveryPlatform) {
    for (const HashCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SimulatedHost host = LoadedHost(c.dialect);
        SetControls(host.Values(), SoftCurves(c.selection_only));
        const Image input = Frame(c.format);
        Image output = SentinelImage(c.format, input.Width(), input.Height());
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        ASSERT_EQ(frame.result, PF_Err_NONE);
        // The stored hash is only meaningful for the bytes the arithmetic defines.
        EXPECT_EQ(CountMismatches(SoftCurves(c.selection_only), input, output), 0);
        EXPECT_EQ(Fnv1a64(output), c.hash) << "0x" << std::hex << Fnv1a64(output);
    }
}

}  // namespace
}  // namespace e2e
