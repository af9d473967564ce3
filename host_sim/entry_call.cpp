/*
 * Runs the effect's entry point for one command and builds the parameter records handed to it.
 * SendCommand prepares the context, makes the call, checks the watched records and then adds the
 * outcome to the report. ParamsArray registers its records with that same context, naming for each
 * the fields the effect may change.
 */
#include "host_sim/entry_call.h"

#include <cstring>
#include <string>

#include "host_sim/call_context.h"
#include "host_sim/host_session.h"

namespace host_sim {

PF_Err SendCommand(CallContext& context, PF_Cmd command, PF_ParamDef** params, PF_LayerDef* output,
                   void* extra) {
    context.Prepare();
    PF_Err result = PF_Err_NONE;
    try {
        // The scope ends with the try block, so after an exception it is already gone when the
        // handler books the violation.
        CommandScope scope(context, command);
        result = context.session.module.Entry()(command, &context.in_data, &context.out_data,
                                                params, output, extra);
    } catch (...) {
        RecordViolation(context.Targets(), "an exception left EntryPointFunc for command " +
                                               std::to_string(A_long(command)));
        result = PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    // Reached after an exception too, because the handler only sets the result.
    context.records.Check(context.Targets());
    // Held for the append and not while the effect runs.
    platform::CriticalSectionLock hold(context.lock);
    context.report.commands.push_back(CommandOutcome{command, result});
    return result;
}

namespace {

// What an effect may change in the call's parameter records: the interface flags (to grey a
// control out) and a float slider's value and slider range with the change flags.
std::vector<FieldSpan> ParamAnswers() {
    return {HOST_SIM_FIELD_SPAN(PF_ParamDef, ui_flags), HOST_SIM_FIELD_SPAN(PF_ParamDef, uu),
            HOST_SIM_FIELD_SPAN(PF_ParamDef, u.fs_d.value),
            HOST_SIM_FIELD_SPAN(PF_ParamDef, u.fs_d.slider_min),
            HOST_SIM_FIELD_SPAN(PF_ParamDef, u.fs_d.slider_max)};
}

}  // namespace

ParamsArray::ParamsArray(CallContext& context) {
    const ParameterStore& store = context.values.Store();
    PF_ParamDef input = HostParamRecord(PF_ParamDef{});
    input.param_type = PF_Param_LAYER;
    input.u.ld = context.input_world;
    pointers_.push_back(&context.records.Add("params[0]", input, ParamAnswers()));
    // Starts at 1 because the input took slot 0, which keeps each position equal to its parameter
    // index. With a Count() of 3, pointers_ ends up with five entries: the input, parameters 1 to
    // 3 and the closing null.
    for (PF_ParamIndex index = 1; index <= store.Count(); ++index) {
        pointers_.push_back(&context.records.Add("params[" + std::to_string(index) + "]",
                                                 HostParamRecord(context.values.Current(index)),
                                                 ParamAnswers()));
    }
    pointers_.push_back(nullptr);
}

PF_ParamDef HostParamRecord(PF_ParamDef def) {
    // def is a copy, so the stored values keep their own bytes.
    std::memset(&def.ui_width, kUnreadByte, sizeof def.ui_width);
    std::memset(&def.ui_height, kUnreadByte, sizeof def.ui_height);
    std::memset(&def.unused, kUnreadByte, sizeof def.unused);
    return def;
}

}  // namespace host_sim
