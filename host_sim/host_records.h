#pragma once
// What the simulated host noted down about the effect over a session, for tests to read: the
// answers of global and parameter setup, the pixel formats the effect declared, the parameter
// interface updates it asked for, and every suite it asked for.

#include <string>
#include <vector>

#include "host_ae/ae_interface.h"

namespace host_sim {

struct GlobalSetupRecord {
    bool done = false;  // a GLOBAL_SETUP call returned (whatever its result)
    PF_Err result = PF_Err_NONE;
    A_u_long my_version = 0;
    A_long out_flags = 0;
    A_long out_flags2 = 0;
};

struct PixelFormatCall {
    enum class Kind { kClear, kAdd };
    Kind kind = Kind::kClear;
    PrPixelFormat format{};  // for kAdd
};

struct ParamUiUpdate {
    PF_ParamIndex index = 0;
    PF_ParamDef param{};  // the record as the effect passed it
};

struct SuiteRequest {
    std::string name;
    A_long version = 0;
    bool granted = false;
};

struct HostRecords {
    GlobalSetupRecord global_setup;
    // GLOBAL_SETDOWN calls sent, the one before letting go of the module included.
    int global_setdowns = 0;
    // out_data num_params of the latest PARAMS_SETUP; -1 before one.
    A_long num_params = -1;
    std::vector<PixelFormatCall> pixel_format_calls;
    std::vector<ParamUiUpdate> param_ui_updates;
    std::vector<SuiteRequest> suite_requests;

    // The formats added since the last clear, in order.
    std::vector<PrPixelFormat> SupportedPixelFormats() const {
        std::vector<PrPixelFormat> formats;
        for (const PixelFormatCall& call : pixel_format_calls) {
            if (call.kind == PixelFormatCall::Kind::kClear) {
                formats.clear();
            } else {
                formats.push_back(call.format);
            }
        }
        return formats;
    }
};

}  // namespace host_sim
