#pragma once
// What came back from one command or one frame: the effect's result codes, what it wrote into
// out_data, what it asked of the host on the way, and the account of what it left behind.

#include <string>
#include <vector>

#include "host_ae/ae_interface.h"
#include "host_sim/account.h"
#include "host_sim/host_callback.h"

namespace host_sim {

struct ParamCheckoutCall {
    PF_ParamIndex index = 0;
    A_long time = 0;
    A_long time_step = 0;
    A_u_long time_scale = 0;
    PF_Err result = PF_Err_NONE;
};

// A checkout_layer of the smart pre-render, with what the host answered.
struct LayerCheckoutCall {
    PF_ParamIndex index = 0;
    A_long checkout_id = 0;
    PF_RenderRequest request{};
    A_long time = 0;
    A_long time_step = 0;
    A_u_long time_scale = 0;
    PF_Err result = PF_Err_NONE;
    PF_CheckoutResult answer{};
};

struct CommandOutcome {
    PF_Cmd command = PF_Cmd_ABOUT;
    PF_Err result = PF_Err_NONE;
};

// What every call and frame reports.
struct CallReport {
    // The commands sent, in order, with their results.
    std::vector<CommandOutcome> commands;
    // out_data as the last command left it.
    PF_OutData out_data{};
    std::vector<ParamCheckoutCall> param_checkouts;
    std::vector<LayerCheckoutCall> layer_checkouts;
    // Checkout ids the smart render asked pixels for, in order.
    std::vector<A_long> pixel_checkouts;
    int progress_calls = 0;
    // Progress calls from a thread other than the one that called the entry point.
    int foreign_thread_progress_calls = 0;
    // Every callback the effect made, in order, with the command it was made in (callbacks from
    // threads the host cannot attribute to this call are not listed).
    std::vector<CallbackCall> callbacks;
    // Left behind by this call or frame (and every callback misuse seen in it).
    Account account;
};

struct CallResult : CallReport {
    PF_Err result = PF_Err_NONE;
    // out_data's return_msg up to its terminator (at most its 256 bytes).
    std::string return_msg;
};

struct FrameResult : CallReport {
    // The first non-zero result of the frame's commands, else 0.
    PF_Err result = PF_Err_NONE;
    // Smart renders: the pre-render output as the effect left it.
    PF_PreRenderOutput pre_render_output{};
    // The host called the pre-render output's delete_pre_render_data_func after the frame.
    bool pre_render_data_deleted = false;
};

}  // namespace host_sim
