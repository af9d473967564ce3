/*
 * Passes the commands and renders a host sends through one recording step, so that a test can read
 * back which operations ran and replace the result of one of them. An effect object lives for a
 * single call of TestEntry, so what must outlast the call sits in one bench at file scope. A test
 * resets that bench, sets an action if it needs one, sends its commands and then reads the
 * recordings.
 */
#include "test_effect.h"

#include "host_ae/basic_suite.h"

namespace host_ae_test {

namespace {

Bench bench;

}  // namespace

Bench& TheBench() {
    return bench;
}

void ResetBench() {
    // Assigning over the bench keeps its address, so a reference got from TheBench before a reset
    // still works and sees the emptied lists.
    bench = Bench();
}

TestEffect::TestEffect() : AfterEffectsHost("VT Chromasift", "Ventaro", "test effect\n", 1, 0, 1) {}

void TestEffect::UpdateParameterUI() {
    ++bench.update_ui_calls;
}

void TestEffect::ParameterChanged(std::string key) {
    bench.changed_keys.push_back(key);
}

std::vector<xParameterBase*> TestEffect::Entries() {
    return std::vector<xParameterBase*>(GetParameterList().begin(), GetParameterList().end());
}

PF_Err TestEffect::Reached(const char* name, void* extra, const std::function<PF_Err()>& fallback) {
    // Recorded before anything runs, so an operation that fails or throws is listed too.
    bench.operations.push_back(name);
    bench.extras.push_back(extra);
    // Testing action first avoids calling an empty std::function, which would throw. With
    // action_on set to "SequenceSetup", that command returns the action's result and the base
    // class never sees it.
    if (bench.action && bench.action_on == name) {
        return bench.action(*this);
    }
    return fallback();
}

// #Name records the method's own name, the string action_on is compared with. The qualified base
// call avoids virtual dispatch, which would lead straight back here without end.
#define TEST_EFFECT_COMMAND(Name)                                                                  \
    PF_Err TestEffect::Name(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],       \
                            PF_LayerDef* output) {                                                 \
        return Reached(#Name, nullptr,                                                             \
                       [&] { return AfterEffectsHost::Name(in_data, out_data, params, output); }); \
    }

#define TEST_EFFECT_COMMAND_WITH_EXTRA(Name)                                                 \
    PF_Err TestEffect::Name(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], \
                            PF_LayerDef* output, void* extra) {                              \
        return Reached(#Name, extra, [&] {                                                   \
            return AfterEffectsHost::Name(in_data, out_data, params, output, extra);         \
        });                                                                                  \
    }

// Renders have no base call to fall back on: without an action they report success and leave the
// output image untouched.
#define TEST_EFFECT_RENDER(Name)                                                            \
    PF_Err TestEffect::Name(const ImageBuffer&, const ImageBuffer&, const LayerImageMap&) { \
        return Reached(#Name, nullptr, [] { return PF_Err(PF_Err_NONE); });                 \
    }

TEST_EFFECT_COMMAND(About)
TEST_EFFECT_COMMAND(GlobalSetup)
TEST_EFFECT_COMMAND(GlobalSetdown)
TEST_EFFECT_COMMAND(SequenceSetup)
TEST_EFFECT_COMMAND(SequenceResetup)
TEST_EFFECT_COMMAND(SequenceSetdown)
TEST_EFFECT_COMMAND(SequenceFlatten)
TEST_EFFECT_COMMAND_WITH_EXTRA(HandleEvent)
TEST_EFFECT_COMMAND_WITH_EXTRA(ArbitraryCallback)
TEST_EFFECT_COMMAND_WITH_EXTRA(CompletelyGeneral)
TEST_EFFECT_COMMAND(ParamsSetup)
TEST_EFFECT_COMMAND_WITH_EXTRA(UserChangedParam)
TEST_EFFECT_COMMAND_WITH_EXTRA(UpdateParamsUI)
TEST_EFFECT_COMMAND(FrameSetup)
TEST_EFFECT_COMMAND(FrameSetdown)
TEST_EFFECT_COMMAND(QueryDynamicFlags)
TEST_EFFECT_RENDER(RenderARGB8)
TEST_EFFECT_RENDER(RenderARGB16)
TEST_EFFECT_RENDER(RenderARGBFloat)
TEST_EFFECT_RENDER(RenderBGRA8)
TEST_EFFECT_RENDER(RenderBGRA16)
TEST_EFFECT_RENDER(RenderBGRAFloat)

#undef TEST_EFFECT_COMMAND
#undef TEST_EFFECT_COMMAND_WITH_EXTRA
#undef TEST_EFFECT_RENDER

PF_Err TestEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                 PF_LayerDef* output, void* extra) {
    try {
        // in_data is read unchecked and must not be null.
        StoreBasicSuite(in_data->pica_basicP);
        TestEffect effect;
        return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
    } catch (...) {
        // Only building the effect can fail here; HandleCommand lets nothing out.
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

}  // namespace host_ae_test
