// A region of a frame renders as that part of the whole frame: the host asks for an output
// rectangle smaller than the frame, at another origin, and every pixel must equal the pixel at
// the same place of a render of the whole frame, with or without the alternative layer.

#include <gtest/gtest.h>

#include <string>

#include "reliability_support.h"

namespace reliability {
namespace {

constexpr A_long kWidth = 17;
constexpr A_long kHeight = 11;

struct Region {
    const char* name;
    A_long left;
    A_long top;
    A_long width;
    A_long height;
};

// Inside, at each edge and corner, single rows, columns and pixels; the frame's layer (8 x 5,
// centred) covers 4..11 x 3..7, so some regions overlap it, some lie within it and some miss it.
const Region kRegions[] = {
    {"inside", 3, 2, 9, 6},
    {"top left corner", 0, 0, 5, 4},
    {"bottom right", 12, 7, 5, 4},
    {"one row", 0, 5, kWidth, 1},
    {"one column", 8, 0, 1, kHeight},
    {"one pixel", 6, 4, 1, 1},
    {"within the layer", 5, 4, 4, 2},
    {"whole frame", 0, 0, kWidth, kHeight},
    {"beside the layer", 13, 0, 4, kHeight},
    {"above the layer", 0, 0, kWidth, 2},
};

// Region outputs also come with padded and bottom-up rows.
host_sim::ImageLayout RegionLayout(const Region& region, int variant) {
    host_sim::ImageLayout layout{region.width, region.height, region.left, region.top};
    layout.row_padding_bytes = variant == 1 ? 16 : 0;
    layout.bottom_up = variant == 2;
    return layout;
}

void ExpectRegionOfWhole(const Image& part, const Image& whole, const Region& region) {
    int mismatches = 0;
    for (A_long y = 0; y < part.Height(); ++y) {
        for (A_long x = 0; x < part.Width(); ++x) {
            const host_sim::Rgba got = part.GetPixel(x, y);
            const host_sim::Rgba want = whole.GetPixel(x + region.left, y + region.top);
            if (!host_sim::SameValues(got, want) && ++mismatches <= 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y
                              << ") of the region: " << e2e::Show(got) << ", in the whole frame "
                              << e2e::Show(want);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(part.PaddingIntact());
}

class SmartRegionRender : public ::testing::TestWithParam<PixelFormat> {};

// After Effects asks for the region through the output request and lends the part of the input
// and of the layer that the region needs.
TEST_P(SmartRegionRender, EqualsThatRegionOfTheWholeFrame) {
    const PixelFormat format = GetParam();
    const TestFrame frame(format, kWidth, kHeight);
    SimulatedHost host = e2e::LoadedHost(HostDialect::kAfterEffects);
    for (const reference::Controls& controls : {e2e::Band(), e2e::SelectionOnly(e2e::Band())}) {
        e2e::SetControls(host.Values(), controls);
        for (const Image* layer : {static_cast<const Image*>(nullptr), &frame.layer}) {
            SCOPED_TRACE(layer == nullptr ? "selected by the input" : "selected by the layer");
            Image whole = e2e::SentinelImage(format, kWidth, kHeight);
            ASSERT_EQ(host.RenderFrame(e2e::WithLayer(frame.input, whole, layer)).result,
                      PF_Err_NONE);
            for (const Region& region : kRegions) {
                for (int variant = 0; variant < 3; ++variant) {
                    SCOPED_TRACE(std::string(region.name) + ", layout " + std::to_string(variant));
                    Image part = e2e::SentinelImage(format, RegionLayout(region, variant));
                    const host_sim::FrameResult frame_result =
                        host.RenderFrame(e2e::WithLayer(frame.input, part, layer));
                    ASSERT_EQ(frame_result.result, PF_Err_NONE);
                    ExpectRegionOfWhole(part, whole, region);
                    ExpectNothingLeftBehind(host, frame_result);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ArgbFormats, SmartRegionRender,
                         ::testing::Values(host_sim::kARGB8, host_sim::kARGB16,
                                           host_sim::kARGBFloat),
                         [](const ::testing::TestParamInfo<PixelFormat>& info) {
                             std::string name = host_sim::PixelFormatName(info.param);
                             for (char& c : name) {
                                 c = (c == ' ' || c == '-') ? '_' : c;
                             }
                             return name;
                         });

// The legacy render has no output request: a host renders a region by lending that part of the
// input with an output of the region's size placed at the region, and says where in in_data's
// output origin. (The legacy render centres a layer on the output, so a region with the layer is
// a different frame; regions are selected by the input here.)
TEST(LegacyRegionRender, EqualsThatRegionOfTheWholeFrame) {
    for (HostDialect dialect : {HostDialect::kPremierePro, HostDialect::kNoSmartRender}) {
        for (PixelFormat format :
             dialect == HostDialect::kPremierePro
                 ? std::vector<PixelFormat>{host_sim::kBGRA8, host_sim::kBGRA16,
                                            host_sim::kBGRAFloat}
                 : std::vector<PixelFormat>{host_sim::kARGB8, host_sim::kARGB16}) {
            SCOPED_TRACE(std::string(host_sim::DialectName(dialect)) + ", " +
                         host_sim::PixelFormatName(format));
            const TestFrame frame(format, kWidth, kHeight);
            Image whole = e2e::SentinelImage(format, kWidth, kHeight);
            {
                SimulatedHost host = e2e::LoadedHost(dialect);
                e2e::SetControls(host.Values(), e2e::SelectionOnly(e2e::WrappedHue()));
                ASSERT_EQ(host.RenderFrame({&frame.input, &whole}).result, PF_Err_NONE);
            }
            for (const Region& region : kRegions) {
                SCOPED_TRACE(region.name);
                host_sim::HostConfig config;
                config.output_origin_x = region.left;
                config.output_origin_y = region.top;
                SimulatedHost host = e2e::LoadedHost(dialect, config);
                e2e::SetControls(host.Values(), e2e::SelectionOnly(e2e::WrappedHue()));
                Image input(format, host_sim::ImageLayout{region.width, region.height, region.left,
                                                          region.top});
                for (A_long y = 0; y < region.height; ++y) {
                    for (A_long x = 0; x < region.width; ++x) {
                        input.SetPixel(x, y, frame.input.GetPixel(x + region.left, y + region.top));
                    }
                }
                Image part = e2e::SentinelImage(format, RegionLayout(region, 0));
                const host_sim::FrameResult frame_result = host.RenderFrame({&input, &part});
                ASSERT_EQ(frame_result.result, PF_Err_NONE);
                ExpectRegionOfWhole(part, whole, region);
                ExpectNothingLeftBehind(host, frame_result);
            }
        }
    }
}

}  // namespace
}  // namespace reliability
