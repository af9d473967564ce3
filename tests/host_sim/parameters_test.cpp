/*
 * Follows parameter values from the registered defaults and the ParameterValues setters to the
 * PF_ParamDef that an effect checks out. The host runs ReadBack, which wraps the tiny effect: Read
 * sends UPDATE_PARAMS_UI, ReadBack checks the parameters out into g_read, and the test compares
 * them. g_read shows the values as of the last Read, so a change is visible there only after
 * another one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host_sim/simulated_host.h"
#include "tiny_host.h"

namespace {

using host_sim::CallResult;
using host_sim::EffectModule;
using host_sim::Image;
using host_sim::SimulatedHost;

// Registers the tiny effect's parameters; on UPDATE_PARAMS_UI checks out indices 0 to 6 into
// g_read (the results in g_read_result) and checks each one in again.
PF_ParamDef g_read[7];
// Kept per index, so that one refused checkout does not hide the results of the others.
PF_Err g_read_result[7];

PF_Err ReadBack(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                PF_LayerDef* output, void* extra) {
    // The other commands go to the tiny effect, so setup registers its parameters as usual.
    if (cmd != PF_Cmd_UPDATE_PARAMS_UI) {
        return tiny::Entry(cmd, in_data, out_data, params, output, extra);
    }
    // Index 0 is the input layer, 1 to 5 are the effect's parameters, and 6 is one past the end to
    // provoke a refusal.
    for (PF_ParamIndex index = 0; index < 7; ++index) {
        // Cleared first, so that a refused checkout cannot show values from an earlier Read.
        g_read[index] = PF_ParamDef{};
        // The time 7, step 2 and scale 30 are expected again in the recorded checkouts.
        g_read_result[index] =
            in_data->inter.checkout_param(in_data->effect_ref, index, 7, 2, 30, &g_read[index]);
        // Only a checkout that succeeded is given back, which keeps the account balanced.
        if (g_read_result[index] == PF_Err_NONE) {
            in_data->inter.checkin_param(in_data->effect_ref, &g_read[index]);
        }
    }
    return PF_Err_NONE;
}

class HostSimParameters : public TinyHostTest {
protected:
    // Setup comes first because the values can be set by name only once the parameters are
    // registered.
    HostSimParameters() : host_(EffectModule::FromEntry(ReadBack)) {
        EXPECT_EQ(host_.SetUp().result, PF_Err_NONE);
    }
    CallResult Read() { return host_.Command(PF_Cmd_UPDATE_PARAMS_UI); }

    SimulatedHost host_;
};

TEST_F(HostSimParameters, CheckoutStartsAtTheRegisteredDefaults) {
    const CallResult call = Read();
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    EXPECT_EQ(g_read_result[0], PF_Err_NONE);
    EXPECT_EQ(g_read[0].param_type, PF_Param_LAYER);
    EXPECT_EQ(g_read[0].u.ld.data, nullptr);  // no frame: the input has no pixels
    EXPECT_EQ(g_read[tiny::kShowIndex].u.pd.value, 1);
    EXPECT_STREQ(g_read[tiny::kShowIndex].u.pd.u.namesptr, "copy|fill");
    EXPECT_EQ(g_read[tiny::kGainIndex].u.fs_d.value, 0.5);
    // Angles are 16.16 fixed point, so 45 degrees are stored as 45 * 65536 = 2949120.
    EXPECT_EQ(g_read[tiny::kTurnIndex].u.ad.value, 45 * 65536);
    EXPECT_EQ(g_read[tiny::kLayerIndex].u.ld.data, nullptr);
    EXPECT_EQ(g_read[tiny::kFlagIndex].u.bd.value, 0);
    EXPECT_EQ(g_read_result[6], PF_Err_BAD_CALLBACK_PARAM);

    // Seven entries, so the refused checkout of index 6 is recorded as well.
    ASSERT_EQ(call.param_checkouts.size(), 7u);
    EXPECT_EQ(call.param_checkouts[2].index, 2);
    EXPECT_EQ(call.param_checkouts[2].time, 7);
    EXPECT_EQ(call.param_checkouts[2].time_step, 2);
    EXPECT_EQ(call.param_checkouts[2].time_scale, 30u);
}

TEST_F(HostSimParameters, ValuesSetByNameReachTheCheckout) {
    Image layer(host_sim::kARGB8, 3, 2);
    host_sim::ParameterValues& values = host_.Values();
    values.SetFloat(tiny::kGain, 0.75);
    values.SetAngleDegrees(tiny::kTurn, -12.5);
    values.SetPopup(tiny::kShow, 2);
    values.SetCheckbox(tiny::kFlag, true);
    values.SetLayer(tiny::kOtherLayer, &layer);
    Read();
    EXPECT_EQ(g_read[tiny::kGainIndex].u.fs_d.value, 0.75);
    EXPECT_EQ(g_read[tiny::kTurnIndex].u.ad.value, -819200);  // -12.5 in 16.16
    EXPECT_EQ(g_read[tiny::kShowIndex].u.pd.value, 2);
    EXPECT_EQ(g_read[tiny::kFlagIndex].u.bd.value, 1);
    // The same address as the image's own data: the pixels are lent and not copied, so the image
    // has to outlive its use as a value.
    EXPECT_EQ(g_read[tiny::kLayerIndex].u.ld.data, layer.Layer().data);
    EXPECT_EQ(g_read[tiny::kLayerIndex].u.ld.width, 3);

    // The generic setter takes each kind's number.
    values.SetNumber(tiny::kGain, 0.125);
    values.SetNumber(tiny::kTurn, 90.0);
    values.SetNumber(tiny::kShow, 1);
    values.SetNumber(tiny::kFlag, 0);
    // Null takes the layer away again, and the next checkout has no pixels.
    values.SetLayer(tiny::kOtherLayer, nullptr);
    Read();
    EXPECT_EQ(g_read[tiny::kGainIndex].u.fs_d.value, 0.125);
    EXPECT_EQ(g_read[tiny::kTurnIndex].u.ad.value, 90 * 65536);
    EXPECT_EQ(g_read[tiny::kShowIndex].u.pd.value, 1);
    EXPECT_EQ(g_read[tiny::kFlagIndex].u.bd.value, 0);
    EXPECT_EQ(g_read[tiny::kLayerIndex].u.ld.data, nullptr);

    // A new parameter setup starts again from the defaults.
    EXPECT_EQ(host_.ParamsSetup().result, PF_Err_NONE);
    Read();
    EXPECT_EQ(g_read[tiny::kGainIndex].u.fs_d.value, 0.5);
}

TEST_F(HostSimParameters, ValuesTheParameterCannotHoldAreRefused) {
    host_sim::ParameterValues& values = host_.Values();
    EXPECT_THROW(values.SetFloat("no such parameter", 1.0), std::invalid_argument);
    // The name exists but belongs to another kind of parameter, which is refused just like an
    // unknown name.
    EXPECT_THROW(values.SetFloat(tiny::kTurn, 1.0), std::invalid_argument);  // an angle
    // The popup has two entries, "copy|fill", counted from 1, so 0 and 3 are the nearest values
    // outside its range.
    EXPECT_THROW(values.SetPopup(tiny::kShow, 0), std::invalid_argument);
    EXPECT_THROW(values.SetPopup(tiny::kShow, 3), std::invalid_argument);
    // A signed 16.16 number ends just below 32768, so 40000 degrees would overflow it.
    EXPECT_THROW(values.SetAngleDegrees(tiny::kTurn, 40000.0), std::invalid_argument);
    // A popup position has to be a whole number; 1.5 is not rounded.
    EXPECT_THROW(values.SetNumber(tiny::kShow, 1.5), std::invalid_argument);
    EXPECT_THROW(values.SetNumber(tiny::kOtherLayer, 1), std::invalid_argument);
    // Null is valid only for a layer parameter, so the kind is checked even when there is no
    // image.
    EXPECT_THROW(values.SetLayer(tiny::kGain, nullptr), std::invalid_argument);
}

TEST_F(HostSimParameters, ACopyOfTheValuesIsIndependent) {
    host_sim::ParameterValues copy = host_.Values();
    copy.SetFloat(tiny::kGain, 0.25);
    // The host still holds the registered default after the copy was changed. The concurrent
    // rendering test depends on this when its threads copy one session's values.
    EXPECT_EQ(host_.Values().Current(tiny::kGainIndex).u.fs_d.value, 0.5);
    EXPECT_EQ(copy.Current(tiny::kGainIndex).u.fs_d.value, 0.25);
}

}  // namespace
