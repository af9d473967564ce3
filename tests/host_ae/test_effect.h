#pragma once
// A small effect for the host adapter's tests: an AfterEffectsHost with the effect's parameter
// set, built anew for every host call by its entry function, as the real entry point does. What
// its operations do and what they saw is kept in the bench, which outlives the calls.

#include <functional>
#include <string>
#include <vector>

#include "engine/chromasift_parameters.h"
#include "host_ae/after_effects_host.h"

namespace host_ae_test {

class TestEffect;

// What the test effect's operations do, set up by a test before it sends commands, and what
// they record. Used from the host's calling thread only.
struct Bench {
    // Names of the operations reached, in order, with the extra each got (null for operations
    // without one).
    std::vector<std::string> operations;
    std::vector<void*> extras;

    // Replaces the operation of that name (a command operation such as "SequenceSetup", or a
    // render operation such as "RenderARGB8"): its result goes to the host.
    std::string action_on;
    std::function<PF_Err(TestEffect&)> action;

    // Keys handed to ParameterChanged, and the number of UpdateParameterUI calls.
    std::vector<std::string> changed_keys;
    int update_ui_calls = 0;
};

// The bench of the current test; Reset() gives a fresh one.
Bench& TheBench();
void ResetBench();

class TestEffect : public AfterEffectsHost, public Chromasift_Parameters {
public:
    TestEffect();

    xParameterList& GetParameterList() override { return *this; }
    void UpdateParameterUI() override;
    void ParameterChanged(std::string key) override;

    PF_Err About(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                 PF_LayerDef* output) override;
    PF_Err GlobalSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output) override;
    PF_Err GlobalSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                         PF_LayerDef* output) override;
    PF_Err SequenceSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                         PF_LayerDef* output) override;
    PF_Err SequenceResetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_LayerDef* output) override;
    PF_Err SequenceSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_LayerDef* output) override;
    PF_Err SequenceFlatten(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_LayerDef* output) override;
    PF_Err HandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, void* extra) override;
    PF_Err ArbitraryCallback(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                             PF_LayerDef* output, void* extra) override;
    PF_Err CompletelyGeneral(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                             PF_LayerDef* output, void* extra) override;
    PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output) override;
    PF_Err UserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                            PF_LayerDef* output, void* extra) override;
    PF_Err UpdateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef* output, void* extra) override;
    PF_Err FrameSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                      PF_LayerDef* output) override;
    PF_Err FrameSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                        PF_LayerDef* output) override;
    PF_Err QueryDynamicFlags(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                             PF_LayerDef* output) override;

    PF_Err RenderARGB8(const ImageBuffer& input, const ImageBuffer& output,
                       const LayerImageMap& layers) override;
    PF_Err RenderARGB16(const ImageBuffer& input, const ImageBuffer& output,
                        const LayerImageMap& layers) override;
    PF_Err RenderARGBFloat(const ImageBuffer& input, const ImageBuffer& output,
                           const LayerImageMap& layers) override;
    PF_Err RenderBGRA8(const ImageBuffer& input, const ImageBuffer& output,
                       const LayerImageMap& layers) override;
    PF_Err RenderBGRA16(const ImageBuffer& input, const ImageBuffer& output,
                        const LayerImageMap& layers) override;
    PF_Err RenderBGRAFloat(const ImageBuffer& input, const ImageBuffer& output,
                           const LayerImageMap& layers) override;

    // The parameter objects in list order.
    std::vector<xParameterBase*> Entries();

private:
    // Records the operation; runs the bench's action when it is meant for it, otherwise
    // fallback.
    PF_Err Reached(const char* name, void* extra, const std::function<PF_Err()>& fallback);
};

// The entry function of the test effect: one TestEffect per call, like the module's.
PF_Err TestEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                 PF_LayerDef* output, void* extra);

}  // namespace host_ae_test
