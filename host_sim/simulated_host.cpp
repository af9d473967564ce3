/*
 * Drives one effect module through its commands and turns each into a result the caller can
 * inspect. A command gets its own CallContext, which is made the active call while the command is
 * sent and whose Finish yields the report. What outlives a call (configuration, faults, registered
 * parameters, values, records) sits in the HostSession, and the records are touched under
 * records_lock. The set_up flag there decides whether the module still has to be sent
 * GLOBAL_SETDOWN before the session is let go.
 */
#include "host_sim/simulated_host.h"

#include <algorithm>
#include <stdexcept>

#include "host_sim/call_context.h"
#include "host_sim/entry_call.h"
#include "host_sim/frame_drivers.h"
#include "host_sim/host_session.h"

namespace host_sim {

namespace {

// The search stops at the end of the array, so a message that fills the buffer without a
// terminator comes back whole and nothing behind it is read.
std::string ReturnMessage(const PF_OutData& out_data) {
    const char* begin = out_data.return_msg;
    const char* end = std::find(begin, begin + sizeof out_data.return_msg, '\0');
    return std::string(begin, end);
}

CallResult ToCallResult(CallContext& context, PF_Err result) {
    CallResult call;
    // Only the report part of the result is assigned here; the message is then read from the
    // out_data that came with the report.
    static_cast<CallReport&>(call) = context.Finish();
    call.result = result;
    call.return_msg = ReturnMessage(call.out_data);
    return call;
}

}  // namespace

SimulatedHost::SimulatedHost(EffectModule module, HostConfig config)
    : session_(std::make_unique<HostSession>(std::move(module))) {
    session_->config = std::move(config);
}

SimulatedHost::~SimulatedHost() {
    SetDownBeforeRelease();
}

SimulatedHost::SimulatedHost(SimulatedHost&&) noexcept = default;

SimulatedHost& SimulatedHost::operator=(SimulatedHost&& other) noexcept {
    if (this != &other) {
        // The session held so far is set down while session_ still owns it, as the next line
        // destroys it. The source is left with a null session_, so its destructor sends nothing.
        SetDownBeforeRelease();
        session_ = std::move(other.session_);
    }
    return *this;
}

void SimulatedHost::SetDownBeforeRelease() noexcept {
    // A host tells a module it has set up that it is done with it before letting it go: the
    // module may keep threads or memory from one call to the next and must free them while its
    // code is still loaded.
    if (session_ == nullptr || !session_->set_up || session_->faults.skip_global_setdown) {
        // A moved-from host has no session, and a module that was not set up, or was already set
        // down, gets no command.
        return;
    }
    try {
        GlobalSetdown();
    } catch (...) {
        // Letting go goes on regardless; what the call found is lost with the session.
    }
}

HostConfig& SimulatedHost::Config() {
    return session_->config;
}
HostFaults& SimulatedHost::Faults() {
    return session_->faults;
}

CallResult SimulatedHost::RunCommand(PF_Cmd command, void* extra, bool with_params) {
    CallContext context(*session_, session_->values);
    ActiveCall active(context);
    ParamsArray params(context);
    const PF_Err result =
        SendCommand(context, command, with_params ? params.Pointers() : nullptr, nullptr, extra);
    // The flag follows the command sent, not its result: a GLOBAL_SETUP that returned an error is
    // still followed by a GLOBAL_SETDOWN on release. Command() comes through here too, so global
    // commands sent that way count as well.
    if (command == PF_Cmd_GLOBAL_SETUP) {
        session_->set_up = true;
    } else if (command == PF_Cmd_GLOBAL_SETDOWN) {
        session_->set_up = false;
        platform::CriticalSectionLock hold(session_->records_lock);
        ++session_->records.global_setdowns;
    }
    return ToCallResult(context, result);
}

CallResult SimulatedHost::GlobalSetup() {
    CallResult call = RunCommand(PF_Cmd_GLOBAL_SETUP, nullptr, true);
    platform::CriticalSectionLock hold(session_->records_lock);
    // Written for a failing setup too, and each setup replaces the record of the one before.
    session_->records.global_setup =
        GlobalSetupRecord{true, call.result, call.out_data.my_version, call.out_data.out_flags,
                          call.out_data.out_flags2};
    return call;
}

CallResult SimulatedHost::ParamsSetup() {
    // A new store makes a repeated setup start from no parameters instead of adding to the earlier
    // ones. The call sees empty values, not those that belong to the old store.
    auto store = std::make_shared<ParameterStore>();
    const ParameterValues none;
    CallResult call;
    {
        // The context points to the new store and to the empty values, so it ends with this block,
        // before the session takes the store over.
        CallContext context(*session_, none);
        context.registering = store.get();
        ActiveCall active(context);
        ParamsArray params(context);
        const PF_Err result =
            SendCommand(context, PF_Cmd_PARAMS_SETUP, params.Pointers(), nullptr, nullptr);
        call = ToCallResult(context, result);
    }
    // Store and values are replaced together and whatever the result, so the values always refer
    // to the definitions registered last.
    session_->store = store;
    session_->values = ParameterValues(store);
    platform::CriticalSectionLock hold(session_->records_lock);
    session_->records.num_params = call.out_data.num_params;
    return call;
}

CallResult SimulatedHost::GlobalSetdown() {
    return RunCommand(PF_Cmd_GLOBAL_SETDOWN, nullptr, true);
}

CallResult SimulatedHost::SequenceSetup() {
    return RunCommand(PF_Cmd_SEQUENCE_SETUP, nullptr, true);
}

CallResult SimulatedHost::About() {
    return RunCommand(PF_Cmd_ABOUT, nullptr, true);
}

CallResult SimulatedHost::Command(PF_Cmd command, void* extra) {
    return RunCommand(command, extra, true);
}

CallResult SimulatedHost::SetUp() {
    CallResult call = GlobalSetup();
    if (call.result != PF_Err_NONE) {
        return call;
    }
    call = ParamsSetup();
    if (call.result != PF_Err_NONE) {
        return call;
    }
    return SequenceSetup();
}

FrameResult SimulatedHost::RenderFrame(const FrameRequest& request) {
    if (request.output == nullptr) {
        throw std::invalid_argument("a frame needs an output image");
    }
    // Values of the request's own let frames on several threads differ without changing the
    // session's shared ones.
    const ParameterValues& values = request.values != nullptr ? *request.values : session_->values;
    CallContext context(*session_, values);
    // Names are looked up in the store behind the values chosen above. This happens before a
    // driver runs, so a bad name throws without a render command having been sent.
    for (const auto& [name, image] : request.layers) {
        const PF_ParamIndex index = values.Store().Require(name);
        if (values.Store().Definition(index).param_type != PF_Param_LAYER) {
            throw std::invalid_argument("parameter '" + name + "' is not a layer parameter");
        }
        context.layer_overrides[index] = image;
    }
    context.input = request.input;
    context.output = request.output;
    context.input_world = request.input != nullptr ? request.input->Layer() : WorldWithoutPixels();
    context.output_world = request.output->Layer();
    if (request.current_time.has_value()) {
        context.current_time = *request.current_time;
    }

    FrameResult frame;
    {
        ActiveCall active(context);
        // Every dialect other than kAfterEffects takes the legacy path.
        if (session_->config.dialect == HostDialect::kAfterEffects) {
            RenderSmartFrame(context, request, frame);
        } else {
            RenderLegacyFrame(context, frame);
        }
    }
    // The driver's findings are set aside while the report is assigned over the frame, then put
    // back, so they stand whatever the report carries. Finish comes after the driver has released
    // the pre-render data, so the account is taken with that release done.
    const PF_Err result = frame.result;
    const PF_PreRenderOutput pre_render_output = frame.pre_render_output;
    const bool deleted = frame.pre_render_data_deleted;
    static_cast<CallReport&>(frame) = context.Finish();
    frame.result = result;
    frame.pre_render_output = pre_render_output;
    frame.pre_render_data_deleted = deleted;
    return frame;
}

const ParameterStore& SimulatedHost::Parameters() const {
    // The next ParamsSetup replaces the store, so a reference from here should not be kept across
    // it.
    return *session_->store;
}
ParameterValues& SimulatedHost::Values() {
    return session_->values;
}
const ParameterValues& SimulatedHost::Values() const {
    return session_->values;
}

HostRecords SimulatedHost::Records() const {
    platform::CriticalSectionLock hold(session_->records_lock);
    return session_->records;
}

Account SimulatedHost::SessionAccount() const {
    Account account = session_->ledger->Snapshot();
    account.Merge(UnattributedLedger()->Snapshot());
    return account;
}

}  // namespace host_sim
