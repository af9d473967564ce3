#pragma once
// Sending one command of a call to the effect, and the parameter array that goes with it.
// Internal to the simulated host.

#include <vector>

#include "host_ae/ae_interface.h"

namespace host_sim {

struct CallContext;

// Prepares in_data and a cleared out_data, calls the entry point on the calling thread and notes
// the outcome in the call's report. An exception leaving the entry point is a violation and
// comes back as PF_Err_INTERNAL_STRUCT_DAMAGED.
PF_Err SendCommand(CallContext& context, PF_Cmd command, PF_ParamDef** params, PF_LayerDef* output,
                   void* extra);

// The params array of a call: params[0] the input layer (the frame's input world, or a layer
// without pixels), then every registered parameter with its current value. Layer parameters
// carry no pixels here: the effect checks them out. The records are the call's, watched.
class ParamsArray {
public:
    explicit ParamsArray(CallContext& context);
    ParamsArray(const ParamsArray&) = delete;
    ParamsArray& operator=(const ParamsArray&) = delete;

    PF_ParamDef** Pointers() { return pointers_.data(); }

private:
    std::vector<PF_ParamDef*> pointers_;  // into the call's watched records
};

// A parameter record as the host hands it over: the fields an effect has no business reading
// (its interface size, the unused field) hold kUnreadByte.
PF_ParamDef HostParamRecord(PF_ParamDef def);

}  // namespace host_sim
