#pragma once
// A host that plays After Effects or Premiere Pro (or an After Effects host without smart
// rendering) towards one effect module: it sends the commands, keeps the parameters the effect
// registered and their values, owns nothing of the images it lends, injects the faults it is
// told to, and accounts for what the effect leaves behind.
//
// Typical use:
//   SimulatedHost host(EffectModule::Load(path), config);
//   host.SetUp();                                 // GLOBAL_SETUP, PARAMS_SETUP, SEQUENCE_SETUP
//   host.Values().SetFloat("hue start", 10);
//   FrameResult frame = host.RenderFrame({&input, &output});
//   EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
//   // going out of scope: GLOBAL_SETDOWN, then the module is unloaded
//
// Every command gets a fresh in_data and an out_data that is cleared but for width and height,
// which propose the input size.
//
// Threads: configure (Config, Faults, Values) and set up from one thread. After that, frames may
// be rendered from several threads at once (as a host with multi-frame rendering does), each
// with its own images and its own call context; the registered parameters, the values, the
// configuration and the faults are only read then.

#include <memory>

#include "host_sim/account.h"
#include "host_sim/call_result.h"
#include "host_sim/effect_module.h"
#include "host_sim/frame_request.h"
#include "host_sim/host_config.h"
#include "host_sim/host_faults.h"
#include "host_sim/host_records.h"
#include "host_sim/image.h"
#include "host_sim/parameter_store.h"
#include "host_sim/parameter_values.h"

namespace host_sim {

struct HostSession;

class SimulatedHost {
public:
    explicit SimulatedHost(EffectModule module, HostConfig config = {});
    ~SimulatedHost();
    SimulatedHost(SimulatedHost&&) noexcept;
    SimulatedHost& operator=(SimulatedHost&&) noexcept;
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    HostConfig& Config();
    HostFaults& Faults();

    // Commands. Each is one call with its own context; its result carries the account of what
    // the call left behind.
    // Records my_version, out_flags and out_flags2 (Records().global_setup).
    CallResult GlobalSetup();
    // Sent by the host itself before it lets go of a module it has set up (when it is destroyed
    // or assigned another session), unless the latest global command was already this one.
    CallResult GlobalSetdown();
    // Registers the parameters anew (what add_param adds, also when the setup then fails) and
    // resets the values to their defaults; records out_data num_params.
    CallResult ParamsSetup();
    CallResult SequenceSetup();
    // The about text is the result's return_msg.
    CallResult About();
    // Any command number, with the params array of the current values, no output world and the
    // given extra.
    CallResult Command(PF_Cmd command, void* extra = nullptr);
    // GlobalSetup, ParamsSetup and SequenceSetup in order; the first failing one's result, else
    // the last one's.
    CallResult SetUp();

    // Renders one frame in the configured dialect. Throws std::invalid_argument for a request
    // without output or with a layer name that is not a registered layer parameter.
    FrameResult RenderFrame(const FrameRequest& request);

    const ParameterStore& Parameters() const;
    // Starts at the registered defaults after every ParamsSetup. Copy it to give one frame
    // values of its own (FrameRequest::values).
    ParameterValues& Values();
    const ParameterValues& Values() const;

    // A copy of what the host noted down so far.
    HostRecords Records() const;
    // Everything still out with the effect over the whole session (what several calls share,
    // such as a handle kept from one call to the next), plus the findings the host could not
    // attribute to any session (callbacks from threads it does not know while several sessions
    // ran).
    Account SessionAccount() const;

private:
    CallResult RunCommand(PF_Cmd command, void* extra, bool with_params);
    void SetDownBeforeRelease() noexcept;

    std::unique_ptr<HostSession> session_;
};

}  // namespace host_sim
