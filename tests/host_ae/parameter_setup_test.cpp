// Parameter setup and numbering: what the host sees of the effect's 23 parameters, how each kind
// of definition is registered, and a setup the host refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host_ae/basic_suite.h"
#include "host_ae/host_parameters.h"
#include "host_ae_test_support.h"

namespace host_ae_test {
namespace {

// An open bound as the host sees it. The definitions hold the largest double instead, as the
// soften check further down shows.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The default is a double because the host record's value field is one; its dephault field and the
// bounds are floats.
struct FloatExpectation {
    double default_value;
    float slider_min, slider_max, valid_min, valid_max;
};

// The five controls of every channel group, as registered.
const FloatExpectation kStart{0.0, 0.0f, 255.0f, -kInfinity, kInfinity};
const FloatExpectation kEnd{255.0, 0.0f, 255.0f, -kInfinity, kInfinity};
// The valid range equals the slider's range, so no value outside -1 to 1 can be entered.
const FloatExpectation kClimax{1.0, -1.0f, 1.0f, -1.0f, 1.0f};
// The slider ends at 3, but larger values remain valid; only the lower bound of 0 is firm.
const FloatExpectation kSoften{0.0, 0.0f, 3.0f, 0.0f, kInfinity};

// The slider pointer stays null for kinds other than the float slider, and the test then skips the
// slider checks.
struct Registered {
    PF_ParamType type;
    std::string name;
    const FloatExpectation* slider = nullptr;
};

// The order is the host's: the entry at position i has host index i + 1. Two single parameters and
// three groups of seven records give 2 + 3 x 7 = 23. Inserting an entry shifts the index of each
// one after it.
const std::vector<Registered> kEffectParameters = {
    {PF_Param_POPUP, "show"},
    {PF_Param_LAYER, "alternative selection layer"},
    {PF_Param_GROUP_START, "-> Lightness..."},
    {PF_Param_FLOAT_SLIDER, "lightness start", &kStart},
    {PF_Param_FLOAT_SLIDER, "lightness end", &kEnd},
    {PF_Param_FLOAT_SLIDER, "lightness climax", &kClimax},
    {PF_Param_FLOAT_SLIDER, "lightness soften", &kSoften},
    {PF_Param_ANGLE, "lightness offset"},
    {PF_Param_GROUP_END, ""},
    {PF_Param_GROUP_START, "-> Hue..."},
    {PF_Param_FLOAT_SLIDER, "hue start", &kStart},
    {PF_Param_FLOAT_SLIDER, "hue end", &kEnd},
    {PF_Param_FLOAT_SLIDER, "hue climax", &kClimax},
    {PF_Param_FLOAT_SLIDER, "hue soften", &kSoften},
    {PF_Param_ANGLE, "hue offset"},
    {PF_Param_GROUP_END, ""},
    {PF_Param_GROUP_START, "-> Saturation..."},
    {PF_Param_FLOAT_SLIDER, "saturation start", &kStart},
    {PF_Param_FLOAT_SLIDER, "saturation end", &kEnd},
    {PF_Param_FLOAT_SLIDER, "saturation climax", &kClimax},
    {PF_Param_FLOAT_SLIDER, "saturation soften", &kSoften},
    {PF_Param_ANGLE, "saturation offset"},
    {PF_Param_GROUP_END, ""},
};

TEST(ParameterSetup, RegistersTheTwentyThreeParametersAsTheHostSeesThem) {
    host_sim::SimulatedHost host = MakeHost();
    const host_sim::CallResult setup = host.ParamsSetup();
    EXPECT_EQ(setup.result, PF_Err_NONE);
    EXPECT_TRUE(setup.account.IsClean()) << setup.account.Describe();
    // One more than the 23 registered, because the host counts the input layer, which holds index
    // 0.
    EXPECT_EQ(host.Records().num_params, 24);

    const host_sim::ParameterStore& store = host.Parameters();
    // This must be fatal: a longer store would make the loop read past the end of
    // kEffectParameters.
    ASSERT_EQ(store.Count(), 23);
    for (PF_ParamIndex index = 1; index <= store.Count(); ++index) {
        const Registered& expected = kEffectParameters[std::size_t(index - 1)];
        const PF_ParamDef& def = store.Definition(index);
        SCOPED_TRACE("host index " + std::to_string(index) + " '" + expected.name + "'");
        EXPECT_EQ(def.param_type, expected.type);
        EXPECT_EQ(store.Name(index), expected.name);
        // An exact comparison, so each parameter carries the collapsed flag, not just the groups,
        // and none is supervised or barred from varying over time.
        EXPECT_EQ(def.flags, PF_ParamFlag_START_COLLAPSED);
        EXPECT_EQ(def.ui_flags, 0);
        // Id and host index coincide for this effect only because its ids are numbered in list
        // order. The kinds test below has a record with id 7 at index 5.
        EXPECT_EQ(def.uu.id, index);
        if (expected.slider != nullptr) {
            const PF_FloatSliderDef& slider = def.u.fs_d;
            EXPECT_EQ(slider.value, expected.slider->default_value);
            EXPECT_EQ(slider.dephault, static_cast<float>(expected.slider->default_value));
            EXPECT_EQ(slider.slider_min, expected.slider->slider_min);
            EXPECT_EQ(slider.slider_max, expected.slider->slider_max);
            EXPECT_EQ(slider.valid_min, expected.slider->valid_min);
            EXPECT_EQ(slider.valid_max, expected.slider->valid_max);
            EXPECT_EQ(slider.precision, 3);
            EXPECT_EQ(slider.display_flags, 0);
            EXPECT_EQ(slider.curve_tolerance, 0.05f);
        }
        if (expected.type == PF_Param_ANGLE) {
            EXPECT_EQ(def.u.ad.value, 0);
            EXPECT_EQ(def.u.ad.dephault, 0);
        }
    }

    const PF_PopupDef& show = store.Definition(1).u.pd;
    // Popup values count from 1, so the default of 1 is "selected footage". The host takes the
    // choices as one string with a bar between them.
    EXPECT_EQ(show.num_choices, 2);
    EXPECT_EQ(show.value, 1);
    EXPECT_EQ(show.dephault, 1);
    EXPECT_STREQ(show.u.namesptr, "selected footage|selection only");
    EXPECT_EQ(store.Definition(2).u.ld.dephault, PF_LayerDefault_NONE);
}

TEST(ParameterSetup, NumbersTheListOneToTwentyThreeAndCountsTheInputLayer) {
    // Constructing an effect numbers nothing; the count stays 0 until the object handles a call.
    EXPECT_EQ(TestEffect().GetHostParameterCount(), 0);

    host_sim::SimulatedHost host = MakeSetUpHost();
    // Two calls in a row: each new effect object numbers its list again.
    for (int call = 0; call < 2; ++call) {
        std::vector<std::int32_t> indices;
        std::int32_t count = 0;
        const host_sim::CallResult result = RunInCall(host, [&](TestEffect& effect) {
            for (xParameterBase* parameter : effect.Entries()) {
                // The host binding is a second base class beside xParameterBase, so reaching it
                // from the list's pointer takes a dynamic_cast; a static_cast between the two
                // would not compile.
                auto* binding = dynamic_cast<xParameterBaseAE*>(parameter);
                // The binding must refer to the effect object of this very call, not to the one
                // from the call before.
                EXPECT_EQ(binding->Host(), &effect);
                indices.push_back(binding->HostIndex());
            }
            count = effect.GetHostParameterCount();
            return PF_Err(PF_Err_NONE);
        });
        EXPECT_EQ(result.result, PF_Err_NONE);
        std::vector<std::int32_t> expected;
        for (std::int32_t i = 1; i <= 23; ++i) {
            expected.push_back(i);
        }
        EXPECT_EQ(indices, expected);
        EXPECT_EQ(count, 24);
    }
}

TEST(ParameterSetup, AParameterTheHostRefusesStopsTheSetupWithTheHostsCode) {
    struct Case {
        int refused;  // the N-th add_param fails
        PF_Err error;
    };
    // The first, a middle and the last parameter are refused. The bare 7 shows that the host's
    // code is handed back unchanged and not mapped to a known one.
    for (const Case& c : {Case{1, PF_Err_OUT_OF_MEMORY}, Case{12, PF_Err_BAD_CALLBACK_PARAM},
                          Case{23, PF_Err(7)}}) {
        SCOPED_TRACE("refused parameter " + std::to_string(c.refused));
        host_sim::SimulatedHost host = MakeHost();
        host.Faults().fail_add_param = c.refused;
        host.Faults().add_param_error = c.error;
        const host_sim::CallResult setup = host.ParamsSetup();
        EXPECT_EQ(setup.result, c.error);
        EXPECT_EQ(setup.out_data.num_params, 0) << "no parameter count is reported";
        // A refusal of the twelfth leaves eleven registered: the earlier ones stay in the store.
        EXPECT_EQ(host.Parameters().Count(), c.refused - 1) << "nothing after it is registered";
        EXPECT_TRUE(setup.account.IsClean()) << setup.account.Describe();
    }
}

TEST(ChromasiftParameters, KeysAndTheRangesTheHostNeverSeesStayInTheDefinitions) {
    Chromasift_Parameters set;
    ASSERT_EQ(set.Count(), 23u);
    std::vector<std::string> keys;
    for (xParameterBase* parameter : set) {
        keys.push_back(parameter->GetDefinition().key);
    }
    // These positions count from 0, so keys[9] belongs to host index 10. For a group the key and
    // the displayed name differ: "lightness group" is shown as "-> Lightness...".
    EXPECT_EQ(keys[0], "show");
    EXPECT_EQ(keys[1], "alternative selection layer");
    EXPECT_EQ(keys[2], "lightness group");
    EXPECT_EQ(keys[3], "lightness start");
    EXPECT_EQ(keys[9], "hue group");
    EXPECT_EQ(keys[14], "hue offset");
    EXPECT_EQ(keys[16], "saturation group");
    EXPECT_EQ(keys[22], "");

    EXPECT_EQ(set.Show().Definition().entries,
              (std::vector<std::string>{"selected footage", "selection only"}));
    for (const Chromasift_Parameters::ChannelControls* channel :
         {&set.Lightness(), &set.Hue(), &set.Saturation()}) {
        const xAngleDef& offset = channel->offset.Definition();
        EXPECT_EQ(offset.slider_min, 0.0);
        EXPECT_EQ(offset.slider_max, 360.0);
        // lowest() is the most negative double; min() would be the smallest positive one.
        EXPECT_EQ(offset.valid_min, std::numeric_limits<double>::lowest());
        EXPECT_EQ(offset.valid_max, std::numeric_limits<double>::max());
        EXPECT_EQ(offset.precision, 2);
        // The definition keeps a finite maximum where the host's float slider shows infinity, as
        // in kSoften.
        EXPECT_EQ(channel->soften.Definition().valid_max, std::numeric_limits<double>::max());
    }
    // The list points at the members, in member order.
    EXPECT_EQ(*set.begin(), static_cast<const xParameterBase*>(&set.Show()));
    // Because the list holds addresses of the set's own members, a memberwise copy of the set
    // would still point into the original.
    EXPECT_EQ(*(set.begin() + 22), static_cast<const xParameterBase*>(&set.Saturation().group_end));
}

// ---- every kind of definition, through an effect with a list of its own ----

// A host-bound parameter of a kind that has no typed base: only its definition matters here.
template <class Definition>
class DefinitionOnly final : public xParameterBase, public xParameterBaseAE {
public:
    // The base is constructed before definition_, so it receives a reference to a member that does
    // not exist yet. It may keep that reference but must not read through it during construction.
    explicit DefinitionOnly(Definition definition)
        : xParameterBase(definition_), definition_(std::move(definition)) {}
    void SetEnabled(bool) override {}

private:
    Definition definition_;
};

// Longer than the 31 characters the host allows, so registration has to cut it, ending in "muc".
const std::string kLongName = "a name of forty characters, much too long";

// An effect whose list mixes the kinds of definition and the special cases: an internal entry, a
// colour with and one without an alpha slider, and a parameter with its switches reversed.
class KindsEffect : public AfterEffectsHost {
public:
    KindsEffect() : AfterEffectsHost("kinds", "Ventaro", "", 1, 0, 0) {
        angle.Definition() = xAngleDef("angle", "", 1, 45.5, 0, 360, -1e9, 1e9, 2);
        // Scaled by 65536 this gives -0.65536, which tells truncation from rounding: truncation
        // yields 0, rounding to nearest would yield -1.
        small_angle.Definition() = xAngleDef("small angle", "", 2, -0.00001, 0, 360, 0, 1, 2);
        tenth.Definition() = xFloatDef("tenth", "", 3, 0.1, 0, 1, 0, 1, 4);
        // The last argument is the id of a separate alpha slider. A nonzero id, here 7, adds that
        // record; the 0 of the plain colour below adds none.
        tint.Definition() = xRGBADef("tint", "", 4, 0.5, 1.0, 0.0, 0.25, 7);
        plain_color.Definition() = xRGBADef("plain", "", 5, 1.0, 0.2, 0.0, 1.0, 0);
        hidden.Definition() = xFloatDef("hidden", "", 6, 1, 0, 1, 0, 1, 2);
        // An internal parameter stays in the effect's list but is not registered, and its host
        // index is 0.
        hidden.Definition().internal = true;
        fixed.Definition() = xFloatDef(kLongName, "", 8, 2, 0, 4, 0, 4, 1);
        fixed.Definition().animatable = false;
        fixed.Definition().supervised = true;
        fixed.Definition().start_collapsed = false;
        fixed.Definition().enabled = false;
        // This order decides the host's numbering. All members, the list included, are already
        // constructed when the constructor's body runs.
        for (xParameterBase* parameter : std::initializer_list<xParameterBase*>{
                 &angle, &small_angle, &tenth, &tint, &plain_color, &hidden, &fixed, &count, &check,
                 &point}) {
            list.Append(parameter);
        }
    }

    xParameterList& GetParameterList() override { return list; }
    PF_Err RenderARGB8(const ImageBuffer&, const ImageBuffer&, const LayerImageMap&) override {
        return PF_Err_NONE;
    }
    PF_Err RenderARGB16(const ImageBuffer&, const ImageBuffer&, const LayerImageMap&) override {
        return PF_Err_NONE;
    }
    PF_Err RenderARGBFloat(const ImageBuffer&, const ImageBuffer&, const LayerImageMap&) override {
        return PF_Err_NONE;
    }
    // Copies the indices out while the call is running, since the effect object is gone once
    // KindsEntry returns.
    PF_Err SequenceSetup(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) override {
        numbering = {angle.HostIndex(),
                     small_angle.HostIndex(),
                     tenth.HostIndex(),
                     tint.HostIndex(),
                     tint.AlphaHostIndex(),
                     plain_color.HostIndex(),
                     plain_color.AlphaHostIndex(),
                     hidden.HostIndex(),
                     fixed.HostIndex(),
                     count.HostIndex(),
                     check.HostIndex(),
                     point.HostIndex(),
                     GetHostParameterCount()};
        return PF_Err_NONE;
    }

    // Static because each call builds its own effect object, so a test could not read an ordinary
    // member afterwards.
    static inline std::vector<std::int32_t> numbering;

    xAngle angle;
    xAngle small_angle;
    xFloat tenth;
    xRGBA tint;
    xRGBA plain_color;
    xFloat hidden;
    xFloat fixed;
    // After the default of 5 come the valid range and then the slider's range: -10 to 10 is
    // accepted, while the slider spans 0 to 8.
    DefinitionOnly<xIntSliderDef> count{xIntSliderDef("count", "", 9, 5, -10, 10, 0, 8)};
    DefinitionOnly<xCheckboxDef> check{xCheckboxDef("check", "", 10, true)};
    DefinitionOnly<xPoint2dDef> point{xPoint2dDef("point", "", 11, 0.5, 0.2549, true)};
    // Declared last and therefore destroyed first, before the parameters it points to.
    xParameterList list;
};

PF_Err KindsEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                  PF_LayerDef* output, void* extra) {
    // The basic suite is stored before the effect object is built, so it is already in place for
    // the constructor and the command.
    StoreBasicSuite(in_data->pica_basicP);
    KindsEffect effect;
    return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
}

TEST(ParameterSetup, RegistersEachKindOfDefinitionWithItsValues) {
    host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(&KindsEntry));
    const host_sim::CallResult setup = host.ParamsSetup();
    ASSERT_EQ(setup.result, PF_Err_NONE);
    EXPECT_TRUE(setup.account.IsClean()) << setup.account.Describe();
    const host_sim::ParameterStore& store = host.Parameters();
    // The internal parameter is left out; the tint takes two records.
    ASSERT_EQ(store.Count(), 10);
    // The list has ten entries: minus the internal one, plus the tint's alpha slider, that is ten
    // records, and the input layer makes eleven.
    EXPECT_EQ(host.Records().num_params, 11);

    const PF_ParamDef& angle = store.Definition(1);
    EXPECT_EQ(angle.param_type, PF_Param_ANGLE);
    EXPECT_EQ(angle.u.ad.value, 2981888);  // 45.5 x 65536
    EXPECT_EQ(angle.u.ad.dephault, 2981888);
    // -0.65536 truncates towards zero.
    EXPECT_EQ(store.Definition(2).u.ad.value, 0);

    const PF_FloatSliderDef& tenth = store.Definition(3).u.fs_d;
    // 0.1 has no exact float form, so the double field shows the value after a pass through float,
    // which differs from the double 0.1.
    EXPECT_EQ(tenth.value, static_cast<double>(0.1f));
    EXPECT_EQ(tenth.dephault, 0.1f);
    EXPECT_EQ(tenth.precision, 4);

    const PF_ParamDef& tint = store.Definition(4);
    EXPECT_EQ(tint.param_type, PF_Param_COLOR);
    EXPECT_EQ(store.Name(4), "tint");
    EXPECT_EQ(tint.uu.id, 4);
    // The order is alpha, red, green, blue. Red 0.5 x 255 = 127.5 is cut to 127. The pixel's alpha
    // stays at 255, because the tint's own 0.25 goes to the slider in the next record.
    const PF_Pixel expected_tint{255, 127, 255, 0};
    EXPECT_EQ(std::memcmp(&tint.u.cd.value, &expected_tint, sizeof expected_tint), 0);
    EXPECT_EQ(std::memcmp(&tint.u.cd.dephault, &expected_tint, sizeof expected_tint), 0);
    const PF_ParamDef& alpha = store.Definition(5);
    EXPECT_EQ(alpha.param_type, PF_Param_FLOAT_SLIDER);
    EXPECT_EQ(store.Name(5), "tint(alpha)");
    // The alpha slider carries the id given in the definition, not its index of 5.
    EXPECT_EQ(alpha.uu.id, 7);
    EXPECT_EQ(alpha.flags, tint.flags);
    EXPECT_EQ(alpha.u.fs_d.value, static_cast<double>(0.25f));
    EXPECT_EQ(alpha.u.fs_d.valid_min, 0.0f);
    EXPECT_EQ(alpha.u.fs_d.valid_max, 1.0f);
    EXPECT_EQ(alpha.u.fs_d.slider_max, 1.0f);
    EXPECT_EQ(alpha.u.fs_d.precision, 3);
    EXPECT_EQ(alpha.u.fs_d.curve_tolerance, 0.05f);
    // The plain colour follows the alpha slider at index 6, and index 7 is already the next
    // parameter, so no second alpha slider was added.
    EXPECT_EQ(store.Definition(6).param_type, PF_Param_COLOR);
    EXPECT_EQ(store.Name(6), "plain");

    const PF_ParamDef& fixed = store.Definition(7);
    EXPECT_EQ(store.Name(7), kLongName.substr(0, 31)) << "cut to the host's 31 characters";
    // The comparison is exact: 2 + 64 = 66, with the collapsed bit absent because the definition
    // switched it off.
    EXPECT_EQ(fixed.flags, PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_SUPERVISE);
    EXPECT_EQ(fixed.ui_flags, PF_PUI_DISABLED);

    const PF_SliderDef& count = store.Definition(8).u.sd;
    EXPECT_EQ(store.Definition(8).param_type, PF_Param_SLIDER);
    EXPECT_EQ(count.value, 5);
    EXPECT_EQ(count.dephault, 5);
    // The two ranges differ on purpose, so that mixing up valid and slider bounds would show.
    EXPECT_EQ(count.valid_min, -10);
    EXPECT_EQ(count.valid_max, 10);
    EXPECT_EQ(count.slider_min, 0);
    EXPECT_EQ(count.slider_max, 8);
    EXPECT_STREQ(count.value_str, "");

    const PF_ParamDef& check = store.Definition(9);
    EXPECT_EQ(check.param_type, PF_Param_CHECKBOX);
    EXPECT_EQ(check.u.bd.value, 1);
    EXPECT_EQ(check.u.bd.dephault, 1);

    const PF_PointDef& point = store.Definition(10).u.td;
    EXPECT_EQ(store.Definition(10).param_type, PF_Param_POINT);
    // Points are stored as a percentage in 16.16 fixed point: 0.5 becomes 50 percent, or 3276800.
    EXPECT_EQ(point.x_value, 50 * 65536);
    EXPECT_EQ(point.x_dephault, 50 * 65536);
    // The fraction of a percent is dropped before scaling, giving 1638400; scaling 25.49 first
    // would give 1670512.
    EXPECT_EQ(point.y_value, 25 * 65536);  // trunc(25.49) percent
    EXPECT_EQ(point.restrict_bounds, 1);

    // The numbering agrees: the tint's alpha slider takes the index after the tint, the
    // internal parameter none.
    KindsEffect::numbering.clear();
    EXPECT_EQ(host.SequenceSetup().result, PF_Err_NONE);
    // The two zeros are the plain colour's missing alpha slider and the internal parameter. The
    // final 11 is the parameter count with the input layer, not an index.
    EXPECT_EQ(KindsEffect::numbering,
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11}));
}

}  // namespace
}  // namespace host_ae_test
