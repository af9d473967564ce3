// The six render operations through the loaded module, on known pixels: every output byte is the
// one the effect's arithmetic defines. ARGB formats render through After Effects' smart render,
// BGRA formats through Premiere Pro's legacy render.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

// Renders small generated images through the loaded module in a simulated host and demands exact
// pixels. One group of tests runs once per pixel format and mostly compares with the reference
// arithmetic; the others compare two renders of the module with each other. In each test the
// controls go into the host's values before the frame is rendered, and the output starts out
// filled with sentinel pixels, so a pixel that was not written cannot pass for a result. No state
// is shared between tests: each loads its own host.
std::string FormatName(const ::testing::TestParamInfo<PixelFormat>& info) {
    std::string name = host_sim::PixelFormatName(info.param);
    for (char& c : name) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, and the
        // names must stay unique after this replacement.
        if (c == ' ' || c == '-') {
            c = '_';
        }
    }
    return name;
}

const std::vector<std::pair<const char*, reference::Controls>>& ControlSets() {
    // Built once and returned by reference, so the names and controls the loop binds to stay
    // valid. Each range appears twice because the two modes take different branches: normally all
    // four channels are scaled by the weight, while selection only writes the weight as colour and
    // leaves the weight out of alpha.
    static const std::vector<std::pair<const char*, reference::Controls>> sets = {
        {"full range", FullRange()},
        {"band", Band()},
        {"wrapped hue", WrappedHue()},
        {"selection only, full range", SelectionOnly(FullRange())},
        {"selection only, band", SelectionOnly(Band())},
        {"selection only, wrapped hue", SelectionOnly(WrappedHue())},
    };
    return sets;
}

class RenderOperation : public ::testing::TestWithParam<PixelFormat> {};

TEST_P(RenderOperation, WritesTheDefinedBytesForEveryControlSet) {
    const PixelFormat format = GetParam();
    // One host serves all the control sets, so every render after the first also shows that
    // changed values reach an already loaded module.
    SimulatedHost host = LoadedHost(DialectOf(format));
    const Image input = KnownImage(format, 13, 9);
    for (const auto& [name, controls] : ControlSets()) {
        SCOPED_TRACE(name);
        SetControls(host.Values(), controls);
        // A new output for each set keeps the previous set's pixels from hiding a row that was
        // skipped.
        Image output = SentinelImage(format, 13, 9);
        const host_sim::FrameResult frame = host.RenderFrame({&input, &output});
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
        EXPECT_EQ(CountMismatches(controls, input, output), 0);
    }
}

TEST_P(RenderOperation, SelectsFromACentredSmallerAlternativeLayer) {
    const PixelFormat format = GetParam();
    SimulatedHost host = LoadedHost(DialectOf(format));
    const Image input = KnownImage(format, 8, 6);
    // (8 - 5) / 2 and (6 - 3) / 2: the layer's pixel (0, 0) lies under output pixel (1, 1).
    const Image layer = KnownImage(format, 5, 3, 19);
    for (const reference::Controls& controls : {Band(), SelectionOnly(WrappedHue())}) {
        SetControls(host.Values(), controls);
        Image output = SentinelImage(format, 8, 6);
        const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, &layer));
        EXPECT_EQ(frame.result, PF_Err_NONE);
        EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
        // The layer covers output columns 1 to 5 and rows 1 to 3. Outside them the weight is 0:
        // the normal mode expects four zero channels there, selection only expects black with the
        // footage's alpha.
        EXPECT_EQ(CountMismatches(controls, input, output, SelectionSource{&layer, 1, 1}), 0);
    }
}

TEST_P(RenderOperation, AnAbsentOrEmptyAlternativeLayerSelectsByTheInput) {
    const PixelFormat format = GetParam();
    SimulatedHost host = LoadedHost(DialectOf(format));
    const Image input = KnownImage(format, 6, 4);
    const Image empty(format, 0, 0);
    // With selection only the colour is the weight itself, so selecting by the wrong source shows
    // directly.
    const reference::Controls controls = SelectionOnly(Band());
    SetControls(host.Values(), controls);
    // The cast gives both list elements one type; a bare nullptr beside &empty would not deduce.
    for (const Image* layer : {static_cast<const Image*>(nullptr), &empty}) {
        SCOPED_TRACE(layer == nullptr ? "no layer" : "a layer without pixels");
        Image output = SentinelImage(format, 6, 4);
        const host_sim::FrameResult frame = host.RenderFrame(WithLayer(input, output, layer));
        EXPECT_EQ(frame.result, PF_Err_NONE);
        // No selection source is passed, so the expected weights come from the input, not from a
        // layer that covers nothing.
        EXPECT_EQ(CountMismatches(controls, input, output), 0);
    }
}

TEST_P(RenderOperation, AHueOffsetOfAFullTurnSelectsLikeNone) {
    const PixelFormat format = GetParam();
    SimulatedHost host = LoadedHost(DialectOf(format));
    const Image input = KnownImage(format, 13, 9);
    reference::Controls controls = SelectionOnly(Band());
    std::vector<std::vector<Rgba>> outputs;
    for (double offset : {0.0, 360.0}) {
        // 360 degrees adds one turn, which wrapping takes off again: a start of 51 is 0.2, becomes
        // 1.2, and loses its whole part 1 to give 0.2.
        controls.hue.offset_degrees = offset;
        SetControls(host.Values(), controls);
        Image output = SentinelImage(format, 13, 9);
        // A failed render must leave the test here, since the comparison below reads both entries.
        ASSERT_EQ(host.RenderFrame({&input, &output}).result, PF_Err_NONE);
        outputs.push_back(PixelsByRole(output));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, RenderOperation,
                         ::testing::ValuesIn(host_sim::kAllPixelFormats), FormatName);

// The same pixels in the After Effects and the Premiere Pro channel order select alike.
TEST(RenderOperations, ChannelOrderDoesNotChangeTheSelection) {
    const ChannelDepth depths[] = {ChannelDepth::k8Bit, ChannelDepth::k16Bit, ChannelDepth::kFloat};
    for (ChannelDepth depth : depths) {
        std::vector<std::vector<Rgba>> outputs;
        for (host_sim::ChannelOrder order :
             {host_sim::ChannelOrder::kARGB, host_sim::ChannelOrder::kBGRA}) {
            const PixelFormat format{depth, order};
            // The order also picks the host dialect, so this compares two render paths as well as
            // two memory layouts.
            SimulatedHost host = LoadedHost(DialectOf(format));
            SetControls(host.Values(), Band());
            const Image input = KnownImage(format, 13, 9);
            Image output = SentinelImage(format, 13, 9);
            ASSERT_EQ(host.RenderFrame({&input, &output}).result, PF_Err_NONE);
            // Stored by channel role, not by position in memory; otherwise the two orders could
            // not be compared.
            outputs.push_back(PixelsByRole(output));
        }
        EXPECT_EQ(outputs[0], outputs[1]) << host_sim::BitsPerChannel(depth) << " bits";
    }
}

// A region of the frame renders as that region of the whole frame does.
TEST(RenderOperations, ARegionRendersLikeThatPartOfTheWholeFrame) {
    SimulatedHost host = LoadedHost(HostDialect::kAfterEffects);
    SetControls(host.Values(), Band());
    const Image input = KnownImage(host_sim::kARGB16, 9, 7);
    Image whole = SentinelImage(host_sim::kARGB16, 9, 7);
    ASSERT_EQ(host.RenderFrame({&input, &whole}).result, PF_Err_NONE);

    // Four columns by three rows starting at column 3, row 2 of the frame; the input keeps its
    // full size, so the render has to apply that origin when reading.
    host_sim::ImageLayout region{4, 3, 3, 2};
    Image part = SentinelImage(host_sim::kARGB16, region);
    const host_sim::FrameResult frame = host.RenderFrame({&input, &part});
    ASSERT_EQ(frame.result, PF_Err_NONE);
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    for (A_long y = 0; y < part.Height(); ++y) {
        for (A_long x = 0; x < part.Width(); ++x) {
            // The region's last pixel (3, 2) must equal (6, 4) of the whole frame.
            EXPECT_EQ(part.GetPixel(x, y), whole.GetPixel(x + 3, y + 2)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace e2e
