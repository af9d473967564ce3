#include "host_sim/entry_call.h"

#include "host_sim/call_context.h"
#include "host_sim/host_session.h"

namespace host_sim {

PF_Err SendCommand(CallContext& context, PF_Cmd command, PF_ParamDef** params, PF_LayerDef* output,
                   void* extra) {
    context.Prepare();
    context.command = command;
    PF_Err result = PF_Err_NONE;
    try {
        result = context.session.module.Entry()(command, &context.in_data, &context.out_data,
                                                params, output, extra);
    } catch (...) {
        RecordViolation(context.Targets(), "an exception left EntryPointFunc for command " +
                                               std::to_string(A_long(command)));
        result = PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    platform::CriticalSectionLock hold(context.lock);
    context.report.commands.push_back(CommandOutcome{command, result});
    return result;
}

ParamsArray::ParamsArray(const CallContext& context) {
    const ParameterStore& store = context.values.Store();
    defs_.resize(std::size_t(store.Count()) + 1);
    defs_[0].param_type = PF_Param_LAYER;
    defs_[0].u.ld = context.input_world;
    for (PF_ParamIndex index = 1; index <= store.Count(); ++index) {
        defs_[std::size_t(index)] = context.values.Current(index);
    }
    for (PF_ParamDef& def : defs_) {
        pointers_.push_back(&def);
    }
    pointers_.push_back(nullptr);
}

}  // namespace host_sim
