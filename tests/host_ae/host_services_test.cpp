// Host services of the adapter: parameter values read by checkout, the enabled state of
// controls, the changed-parameter notice, layer parameters, messages and auxiliary channels.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/channel_access.h"
#include "host_ae/channel_access_ae.h"
#include "host_ae/render_operation.h"
#include "host_ae_test_support.h"
#include "host_sim/image.h"

namespace host_ae_test {
namespace {

// Each GetValue makes its own checkout, so three reads leave three entries in param_checkouts, in
// reading order: climax (6), hue offset (15), show (1). Reading the controls in another order
// inside the lambda would change the expected indices.
TEST(CheckoutReads, ValuesComeFromTheHostAndEveryCheckoutIsCheckedIn) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    host.Values().SetFloat("lightness climax", -0.25);
    // Exact comparison works because 45.5 survives a 16.16 fixed-point angle unchanged: 45.5 *
    // 65536 = 2981888, a whole number. A value such as 45.1 would come back rounded.
    host.Values().SetAngleDegrees("hue offset", 45.5);
    host.Values().SetPopup("show", 2);
    double climax = 0, offset = 0;
    std::int32_t show = 0;
    const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
        climax = effect.Lightness().climax.GetValue();
        offset = effect.Hue().offset.GetValue();
        show = effect.Show().GetValue();
        return PF_Err(PF_Err_NONE);
    });
    EXPECT_EQ(climax, -0.25);
    EXPECT_EQ(offset, 45.5);
    EXPECT_EQ(show, Chromasift_Parameters::kShowSelectionOnly);
    // ASSERT rather than EXPECT, because the next lines index the vector; with fewer than three
    // entries they would read past its end.
    ASSERT_EQ(call.param_checkouts.size(), 3u);
    EXPECT_EQ(call.param_checkouts[0].index, 6);
    EXPECT_EQ(call.param_checkouts[1].index, 15);
    EXPECT_EQ(call.param_checkouts[2].index, 1);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

// The refused parameter holds 200 in the host, so a result of 0 can only mean that the read
// dropped the host's value and fell back to zero. The error does not surface to the caller of
// GetValue.
TEST(CheckoutReads, ACheckoutTheHostRefusesReadsZeroAndIsNotCheckedIn) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    host.Values().SetFloat("saturation end", 200.0);
    // The key is the parameter index; 19 is the slot of "saturation end", the control read below.
    host.Faults().param_checkout[19] = PF_Err_BAD_CALLBACK_PARAM;
    // Starts at -1 so that the expected 0 proves GetValue returned it, not that the variable was
    // left alone.
    double value = -1;
    const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
        value = effect.Saturation().end.GetValue();
        return PF_Err(PF_Err_NONE);
    });
    EXPECT_EQ(value, 0.0);
    // A check-in of what was never checked out would show as a violation.
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

// One row pairs a host dialect and a kind of control with whether SetEnabled must also ask the
// host to redraw it.
struct EnabledCase {
    const char* what;
    host_sim::HostDialect dialect;
    bool layer;  // the layer parameter, else "hue start"
    bool host_updates_interface;
};

// SetEnabled always has to change ui_flags in the call's own parameter record. The host's update
// function is called as well in three of the four cases; the exception is a float control in
// Premiere Pro, where the flag alone is enough.
TEST(SetParameterEnabled, ChangesTheFlagAndUpdatesTheInterfaceWhereTheHostNeedsIt) {
    const EnabledCase cases[] = {
        {"Premiere Pro, float", host_sim::HostDialect::kPremierePro, false, false},
        {"Premiere Pro, layer", host_sim::HostDialect::kPremierePro, true, true},
        {"After Effects, float", host_sim::HostDialect::kAfterEffects, false, true},
        {"After Effects, layer", host_sim::HostDialect::kAfterEffects, true, true},
    };
    for (const EnabledCase& c : cases) {
        SCOPED_TRACE(c.what);
        host_sim::HostConfig config;
        config.dialect = c.dialect;
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        // Index 2 is the alternative selection layer and 11 is "hue start"; they must match the
        // controls chosen inside the lambda.
        const PF_ParamIndex index = c.layer ? 2 : 11;
        // Each start value differs from the one expected later (PF_PUI_DISABLED and 0), so a
        // capture that did not happen fails the test.
        A_long flags_disabled = 0, flags_enabled = -1;
        const host_sim::CallResult call = RunInCall(
            host,
            [&](TestEffect& effect) {
                // Casting the first arm to xParameterBase& gives both arms of the conditional a
                // common type, and the result stays a reference to the real control. The
                // const_casts are needed because the effect hands out its parameters as const.
                xParameterBase& parameter =
                    c.layer ? static_cast<xParameterBase&>(
                                  const_cast<xLayer&>(effect.AlternativeSelectionLayer()))
                            : const_cast<xFloat&>(effect.Hue().start);
                parameter.SetEnabled(false);
                // Read between the two SetEnabled calls, since the second call overwrites the flag
                // in the same record.
                flags_disabled = effect.Params()[index]->ui_flags;
                parameter.SetEnabled(true);
                flags_enabled = effect.Params()[index]->ui_flags;
                return PF_Err(PF_Err_NONE);
            },
            PF_Cmd_UPDATE_PARAMS_UI, "UpdateParamsUI");
        EXPECT_EQ(call.result, PF_Err_NONE);
        EXPECT_EQ(flags_disabled, PF_PUI_DISABLED);
        EXPECT_EQ(flags_enabled, 0);
        const std::vector<host_sim::ParamUiUpdate> updates = host.Records().param_ui_updates;
        if (c.host_updates_interface) {
            // Two updates, one for each SetEnabled call, in call order.
            ASSERT_EQ(updates.size(), 2u);
            EXPECT_EQ(updates[0].index, index);
            // The first update still shows the disabled flag although the control was enabled
            // afterwards, so the host's log holds the record as it was at the time of each update.
            EXPECT_EQ(updates[0].param.ui_flags, PF_PUI_DISABLED);
            EXPECT_EQ(updates[1].param.ui_flags, 0);
        } else {
            EXPECT_TRUE(updates.empty());
        }
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

// The lambda itself returns PF_Err_NONE, so the PF_Err_BAD_CALLBACK_PARAM in the result can only
// stem from SetEnabled failing to get the suite it needs for the redraw.
TEST(SetParameterEnabled, AMissingParamUtilsSuiteReachesTheHostAsBadCallbackParam) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    host.Faults().missing_suites.insert(kPFParamUtilsSuite);
    const host_sim::CallResult call = RunInCall(
        host,
        [](TestEffect& effect) {
            const_cast<xFloat&>(effect.Hue().end).SetEnabled(false);
            return PF_Err(PF_Err_NONE);
        },
        PF_Cmd_UPDATE_PARAMS_UI, "UpdateParamsUI");
    EXPECT_EQ(call.result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

// The record stores slider limits as float while the definition keeps doubles, so the same range
// reads differently in the two places. 0.1 becomes 0.1f, about 0.1000000015, and 1e300 exceeds the
// float range and becomes infinity.
TEST(FloatSliders, SetValueAndSetSliderRangeWriteTheCallsRecordAndRedrawTheControl) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    PF_ParamDef record{};
    double slider_min = 0, slider_max = 0;
    // Placeholder values only; the lambda replaces the whole definition, and zeros would fail the
    // checks on 0.1 and 1e300.
    xFloatDef definition("", "", 0, 0, 0, 0, 0, 0, 0);
    const host_sim::CallResult call = RunInCall(
        host,
        [&](TestEffect& effect) {
            auto& soften = const_cast<xFloat&>(effect.Saturation().soften);
            soften.SetValue(2.5);
            soften.SetSliderRange(0.1, 1e300);
            // Copies the record out during the call, so the checks below do not depend on the
            // call's parameter array still existing.
            record = *effect.Params()[21];
            slider_min = soften.GetSliderMin();
            slider_max = soften.GetSliderMax();
            definition = soften.Definition();
            return PF_Err(PF_Err_NONE);
        },
        PF_Cmd_UPDATE_PARAMS_UI, "UpdateParamsUI");
    EXPECT_EQ(call.result, PF_Err_NONE);
    EXPECT_EQ(record.u.fs_d.value, 2.5);
    // Masked, so other change flags may be set as well without failing the test.
    EXPECT_EQ(record.uu.change_flags & PF_ChangeFlag_CHANGED_VALUE, PF_ChangeFlag_CHANGED_VALUE);
    EXPECT_EQ(record.u.fs_d.slider_min, 0.1f);
    EXPECT_EQ(record.u.fs_d.slider_max, std::numeric_limits<float>::infinity());
    // GetSliderMin reads back the narrowed float widened to double, which is not equal to the
    // double 0.1; the expectation therefore has to go through 0.1f too.
    EXPECT_EQ(slider_min, static_cast<double>(0.1f));
    EXPECT_EQ(slider_max, std::numeric_limits<double>::infinity());
    EXPECT_EQ(definition.slider_min, 0.1);
    EXPECT_EQ(definition.slider_max, 1e300);
    const std::vector<host_sim::ParamUiUpdate> updates = host.Records().param_ui_updates;
    // Two setters but one update. It already carries slider_min 0.1f, so it belongs to
    // SetSliderRange; SetValue only marks the record as changed.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].index, 21);
    EXPECT_EQ(updates[0].param.u.fs_d.slider_min, 0.1f);
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

// Indices 1, 3 and 22 map to the keys of their parameters. For 0, 24 and -1 the hook must not run,
// yet the command still succeeds.
TEST(UserChangedParam, HandsTheKeyOfTheChangedParameterToTheHook) {
    struct Case {
        PF_ParamIndex index;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {1, {"show"}}, {3, {"lightness group"}}, {22, {"saturation offset"}}, {0, {}}, {24, {}},
        {-1, {}},
    };
    host_sim::SimulatedHost host = MakeSetUpHost();
    for (const Case& c : cases) {
        SCOPED_TRACE("param_index " + std::to_string(c.index));
        // The bench is shared and collects keys across commands; without a reset each case would
        // also see the keys of the cases before it.
        ResetBench();
        PF_UserChangedParamExtra extra{c.index};
        const host_sim::CallResult call = host.Command(PF_Cmd_USER_CHANGED_PARAM, &extra);
        EXPECT_EQ(call.result, PF_Err_NONE);
        EXPECT_EQ(TheBench().changed_keys, c.keys);
    }
    // Without a basic suite the hook is not called either.
    host.Faults().no_basic_suite = true;
    ResetBench();
    PF_UserChangedParamExtra extra{1};
    // Index 1 gave "show" in the loop above, so an empty list here is due to the missing basic
    // suite alone.
    EXPECT_EQ(host.Command(PF_Cmd_USER_CHANGED_PARAM, &extra).result, PF_Err_NONE);
    EXPECT_TRUE(TheBench().changed_keys.empty());
}

TEST(UpdateParamsUI, CallsTheEffectsHookOnce) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    EXPECT_EQ(host.Command(PF_Cmd_UPDATE_PARAMS_UI).result, PF_Err_NONE);
    // Exactly 1, so both a skipped hook and one that runs twice fail.
    EXPECT_EQ(TheBench().update_ui_calls, 1);
}

// The version is compared as a pair, major first: 11.9 is refused although 9 > 5, and 13.0 is
// accepted although 0 < 5. Below 12.5 the answer is false without any checkout, even when a layer
// is chosen.
TEST(LayerParameters, IsLayerSetAsksOnlyHostsOfVersion12Point5AndLater) {
    struct Case {
        A_short major, minor;
        bool layer_chosen;
        bool expected;
        std::size_t checkouts;
    };
    const Case cases[] = {
        {12, 4, true, false, 0}, {11, 9, true, false, 0},  {12, 5, true, true, 1},
        {13, 0, true, true, 1},  {12, 5, false, false, 1},
    };
    // Declared outside the loop because the hosts are given its address and it has to outlive
    // them.
    const host_sim::Image layer(host_sim::kARGB8, 2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        host_sim::HostConfig config;
        config.api_version = PF_SpecVersion{c.major, c.minor};
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        if (c.layer_chosen) {
            host.Values().SetLayer("alternative selection layer", &layer);
        }
        // Starts as the opposite of the expected answer, so an IsLayerSet that was not reached
        // cannot pass.
        bool set = !c.expected;
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
            set = effect.AlternativeSelectionLayer().IsLayerSet();
            // GetLayer gives an invalid image in this call even when a layer is chosen. It adds no
            // checkout either, as the total of 1 for 12.5 and 13.0 shows.
            EXPECT_FALSE(effect.AlternativeSelectionLayer().GetLayer().valid);
            return PF_Err(PF_Err_NONE);
        });
        EXPECT_EQ(set, c.expected);
        EXPECT_EQ(call.param_checkouts.size(), c.checkouts);
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

// The argument counts layer parameters from 0, while the result is the index among all parameters,
// here 2. Past the last one the result is -1 and the key string is left untouched.
TEST(LayerParameters, GetLayerParameterFindsTheAlternativeSelectionLayer) {
    host_sim::SimulatedHost host = MakeSetUpHost();
    std::int32_t first = 0, second = 0;
    std::string key, untouched = "unchanged";
    RunInCall(host, [&](TestEffect& effect) {
        first = effect.GetLayerParameter(0, &key);
        second = effect.GetLayerParameter(1, &untouched);
        return PF_Err(PF_Err_NONE);
    });
    EXPECT_EQ(first, 2);
    EXPECT_EQ(key, "alternative selection layer");
    EXPECT_EQ(second, -1);
    EXPECT_EQ(untouched, "unchanged");
}

// The limit of 255 leaves room for the terminating null in the 256-byte return_msg. The last
// non-empty message wins: "short" after a 300-character text shows no remains of it, and an empty
// text does not erase "first".
TEST(ShowMessage, CopiesAtMost255CharactersAndIgnoresAnEmptyText) {
    const std::string long_text(300, 'm');
    struct Case {
        std::vector<std::string> messages;
        std::string shown;
    };
    const Case cases[] = {
        {{"Chromasift"}, "Chromasift"},
        {{"first", ""}, "first"},
        {{long_text}, long_text.substr(0, 255)},
        {{long_text, "short"}, "short"},
    };
    host_sim::SimulatedHost host = MakeSetUpHost();
    for (const Case& c : cases) {
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
            for (const std::string& message : c.messages) {
                effect.ShowMessage(message);
            }
            return PF_Err(PF_Err_NONE);
        });
        EXPECT_EQ(call.return_msg, c.shown);
    }
}

TEST(ChannelAccess, ChecksOutTheFirstChannelOfTheRightTypeForItsLifetime) {
    host_sim::LayerChannel depth;
    depth.width = 3;
    depth.height = 2;
    // 3 * 2 floats of 4 bytes each, 24 bytes in all.
    depth.data.assign(3 * 2 * sizeof(float), 0);
    struct Case {
        const char* what;
        std::string layer;
        std::int32_t channel_kind, data_kind;
        bool valid;
    };
    const Case cases[] = {
        {"depth as float of the layer parameter", "alternative selection layer", 1, 1, true},
        {"depth as float of the input", "Source", 1, 1, true},
        {"another data type", "alternative selection layer", 1, 2, false},
        {"another channel type", "alternative selection layer", 0, 1, false},
        {"a layer without channels", "no such layer", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_sim::HostConfig config;
        // Slot 0 is the input, reached by the name "Source", and slot 2 is the alternative
        // selection layer.
        config.layer_channels[0] = {depth};
        config.layer_channels[2] = {depth};
        host_sim::SimulatedHost host = MakeSetUpHost(config);
        ImageBuffer image;
        int channels_while_held = -1;
        const host_sim::CallResult call = RunInCall(host, [&](TestEffect& effect) {
            {
                // The inner block ends the life of the only shared_ptr before the call returns,
                // which checks the channel in again. The account has to be read inside the block
                // to see the channel held.
                std::shared_ptr<VentaroHost::ChannelAccess> access =
                    effect.CreateChannelAccess(c.layer, c.channel_kind, c.data_kind);
                // The access object is used without a null check: when no channel matches,
                // CreateChannelAccess still returns an object, and its image is marked invalid.
                image = access->GetImage();
                channels_while_held = host.SessionAccount().channels_checked_out;
            }
            return PF_Err(PF_Err_NONE);
        });
        EXPECT_EQ(call.result, PF_Err_NONE);
        EXPECT_EQ(image.valid, c.valid);
        EXPECT_EQ(channels_while_held, c.valid ? 1 : 0);
        if (c.valid) {
            // Only the pointer is compared; the channel has been checked in by now, so its data
            // must not be read here.
            EXPECT_NE(image.data, nullptr);
            EXPECT_EQ(image.width, 3);
            EXPECT_EQ(image.height, 2);
            EXPECT_EQ(image.bits_per_channel, 32u);
            EXPECT_EQ(image.format.channel_count, 1u);
            EXPECT_EQ(image.format.bytes_per_pixel, 4u);
            EXPECT_EQ(image.format.white_value, 1.0);
        }
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

// Needs no host: the formats exist as soon as the effect is constructed. Bytes per pixel follow
// from four channels, for example 4 * 16 / 8 = 8. White at 16 bits is 32768, not 65535.
TEST(AfterEffectsHost, BuildsTheSixPixelFormatsOnTwoSharedColourFormats) {
    TestEffect effect;
    struct Case {
        AfterEffectsHost::PixelFormatIndex index;
        std::uint64_t bits, bytes;
        double white;
    };
    const Case cases[] = {
        {AfterEffectsHost::kARGB8, 8, 4, 255.0},     {AfterEffectsHost::kARGB16, 16, 8, 32768.0},
        {AfterEffectsHost::kARGBFloat, 32, 16, 1.0}, {AfterEffectsHost::kBGRA8, 8, 4, 255.0},
        {AfterEffectsHost::kBGRA16, 16, 8, 32768.0}, {AfterEffectsHost::kBGRAFloat, 32, 16, 1.0},
    };
    for (const Case& c : cases) {
        const PixelFormatDescriptor& format = effect.PixelFormat(c.index);
        EXPECT_EQ(format.channel_count, 4u);
        EXPECT_EQ(format.bits_per_channel, c.bits);
        EXPECT_EQ(format.bytes_per_pixel, c.bytes);
        EXPECT_EQ(format.reserved, 0u);
        EXPECT_EQ(format.white_value, c.white);
    }
    // The cast gives null if the format is not an RGBFormat, hence the two assertions before the
    // pointers are used.
    const auto* argb =
        dynamic_cast<const RGBFormat*>(effect.PixelFormat(AfterEffectsHost::kARGB8).format.get());
    const auto* bgra =
        dynamic_cast<const RGBFormat*>(effect.PixelFormat(AfterEffectsHost::kBGRA8).format.get());
    ASSERT_NE(argb, nullptr);
    ASSERT_NE(bgra, nullptr);
    // Each number is a channel's position within the pixel: in ARGB alpha is at 0 and red at 1, in
    // BGRA blue is at 0 and red at 2.
    EXPECT_EQ((std::vector<int>{argb->Red(), argb->Green(), argb->Blue(), argb->Alpha()}),
              (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ((std::vector<int>{bgra->Red(), bgra->Green(), bgra->Blue(), bgra->Alpha()}),
              (std::vector<int>{2, 1, 0, 3}));
    // Compares addresses, not contents: the 16-bit and float descriptors must share the very
    // object of the 8-bit one.
    EXPECT_EQ(effect.PixelFormat(AfterEffectsHost::kARGB16).format.get(), argb);
    EXPECT_EQ(effect.PixelFormat(AfterEffectsHost::kARGBFloat).format.get(), argb);
    EXPECT_EQ(effect.PixelFormat(AfterEffectsHost::kBGRA16).format.get(), bgra);
    EXPECT_EQ(effect.PixelFormat(AfterEffectsHost::kBGRAFloat).format.get(), bgra);
    EXPECT_EQ(effect.SuccessCode(), 0);
    EXPECT_EQ(effect.OutOfMemoryCode(), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(effect.CancelCode(), PF_Interrupt_CANCEL);
}

// The render operation comes from the descriptor alone: its channel order and depth.
TEST(AfterEffectsHost, EachPixelFormatHasItsOwnRenderOperation) {
    TestEffect effect;
    const struct {
        AfterEffectsHost::PixelFormatIndex index;
        RenderOperation operation;
    } cases[] = {
        {AfterEffectsHost::kARGB8, &AfterEffectsHost::RenderARGB8},
        {AfterEffectsHost::kARGB16, &AfterEffectsHost::RenderARGB16},
        {AfterEffectsHost::kARGBFloat, &AfterEffectsHost::RenderARGBFloat},
        {AfterEffectsHost::kBGRA8, &AfterEffectsHost::RenderBGRA8},
        {AfterEffectsHost::kBGRA16, &AfterEffectsHost::RenderBGRA16},
        {AfterEffectsHost::kBGRAFloat, &AfterEffectsHost::RenderBGRAFloat},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RenderOperationOf(effect.PixelFormat(c.index)) == c.operation) << c.index;
    }
    // A copy, so changing its depth leaves the effect's own descriptor alone. No operation exists
    // for 64 bits, and the lookup answers null.
    PixelFormatDescriptor deeper = effect.PixelFormat(AfterEffectsHost::kARGBFloat);
    deeper.bits_per_channel = 64;
    EXPECT_TRUE(RenderOperationOf(deeper) == nullptr);
    PixelFormatDescriptor swapped = effect.PixelFormat(AfterEffectsHost::kARGB8);
    // Alpha stays at 0 as in ARGB, but red and blue change places. The order 3, 2, 1, 0 is neither
    // ARGB nor BGRA, so a matching depth of 8 bits is not enough.
    swapped.format = std::make_shared<RGBFormat>(3, 2, 1, 0);
    EXPECT_TRUE(RenderOperationOf(swapped) == nullptr);
    // 32 bits per channel is a depth the float formats have too; the grey format is still refused
    // because it has no RGB channel order.
    const PixelFormatDescriptor grey(std::make_shared<GrayscaleFormat>(-1), 1, 32, 4, 0, 1.0);
    EXPECT_TRUE(RenderOperationOf(grey) == nullptr);
}

}  // namespace
}  // namespace host_ae_test
