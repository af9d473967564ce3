#pragma once
// A tiny effect for testing the simulated host in-process. It registers five parameters, checks
// out its input and its layer parameter in the smart pre-render, carries a handle from
// pre-render to render, copies the input into the output where they overlap (or fills the output
// with 0x40 bytes when "show" is 2), reports progress once per output row, and declares pixel
// formats in Premiere Pro. Its misbehaviours are switched on through `tiny::behaviour`, which is
// set before a call and only read during it.

#include <atomic>

#include "host_ae/ae_interface.h"

namespace tiny {

inline constexpr char kShow[] = "show";  // popup "copy|fill", default 1
inline constexpr char kGain[] = "gain";  // float slider, default 0.5
inline constexpr char kTurn[] = "turn";  // angle, default 45 degrees
inline constexpr char kOtherLayer[] = "other layer";
inline constexpr char kFlag[] = "flag";  // checkbox, default off; on: the scratch handle leaks
inline constexpr PF_ParamIndex kShowIndex = 1;
inline constexpr PF_ParamIndex kGainIndex = 2;
inline constexpr PF_ParamIndex kTurnIndex = 3;
inline constexpr PF_ParamIndex kLayerIndex = 4;
inline constexpr PF_ParamIndex kFlagIndex = 5;

struct Behaviour {
    bool check_in_params = true;
    bool set_delete_func = true;
    bool dispose_scratch_handle = true;  // the render allocates a scratch handle
    bool unlock_scratch_handle = true;
    bool release_suite = true;  // the render acquires "PF Param Utils Suite"
    bool progress_from_other_thread = false;
    bool release_calls_host = false;  // the pre-render data's release function calls back
};

extern Behaviour behaviour;
// Calls of the delete function the effect hands out with its pre_render_data.
extern std::atomic<int> delete_calls;
// The pixel format code GetPixelFormat answered in the latest Premiere Pro render.
extern std::atomic<PrPixelFormat> premiere_format;

PF_Err Entry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
             PF_LayerDef* output, void* extra);

}  // namespace tiny
