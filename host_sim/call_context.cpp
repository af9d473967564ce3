/*
 * Fills the records lent to the effect for a call and traces each callback back to the call it
 * belongs to. An ActiveCall puts the context in the process-wide registry and binds it to the
 * thread; from then on an effect_ref resolves, and callbacks without one find the context through
 * the binding or the registry. Prepare resets the records ahead of a command, CommandScope marks
 * the time in which callbacks are allowed, and Finish copies out the report. The registry has its
 * own lock, while the log and callback counts of a call are guarded by that context's lock.
 */
#include "host_sim/call_context.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "host_sim/host_session.h"
#include "host_sim/host_suites.h"
#include "host_sim/interact_callbacks.h"
#include "host_sim/util_callbacks.h"

namespace host_sim {

namespace {

// The call bound to this thread, null on a thread that no ActiveCall or ThreadBinding has bound.
// Both save the former value and put it back, so bindings nest.
thread_local CallContext* t_bound_context = nullptr;

// Process-wide and never destroyed, like the handle registry: callbacks may come late.
platform::CriticalSection& RegistryLock() {
    static auto* lock = new platform::CriticalSection;
    return *lock;
}

// Active calls of the process; read and written under RegistryLock().
std::set<CallContext*>& Registry() {
    static auto* registry = new std::set<CallContext*>;
    return *registry;
}

// in_data width or height by default: the input image's size at full resolution.
A_long FullResolution(A_long size, PF_RationalScale downsample) {
    // A scale that cannot be divided by leaves the size as it is.
    if (downsample.num <= 0 || downsample.den == 0) {
        return size;
    }
    // 64 bits keep the product from overflowing before the division. A width of 960 at 1/2 gives
    // 960 * 2 / 1 = 1920; 101 at 2/3 gives 303 / 2 = 151, rounded down.
    const std::int64_t full = std::int64_t(size) * std::int64_t(downsample.den) / downsample.num;
    return full > INT32_MAX ? INT32_MAX : A_long(full);
}

}  // namespace

namespace {

// The bytes of out_data the effect may write: what it answers, and the size and origin it may
// change in a frame setup.
std::vector<FieldSpan> OutDataAnswers() {
    return {
        HOST_SIM_FIELD_SPAN(PF_OutData, my_version), HOST_SIM_FIELD_SPAN(PF_OutData, num_params),
        HOST_SIM_FIELD_SPAN(PF_OutData, width),      HOST_SIM_FIELD_SPAN(PF_OutData, height),
        HOST_SIM_FIELD_SPAN(PF_OutData, origin),     HOST_SIM_FIELD_SPAN(PF_OutData, out_flags),
        HOST_SIM_FIELD_SPAN(PF_OutData, return_msg), HOST_SIM_FIELD_SPAN(PF_OutData, out_flags2)};
}

// Fills a record with the marker byte, pointers included, so a field left unset is not null. T
// must be a plain record that can be written bytewise.
template <class T>
T Unread() {
    T record;
    std::memset(&record, kUnreadByte, sizeof record);
    return record;
}

}  // namespace

// The record references are bound to what records.Add returns, so records has to be constructed
// first; members are initialised in declaration order, not in the order of this list. Prepare
// later assigns through these references and the records keep their addresses.
CallContext::CallContext(HostSession& owner, const ParameterValues& current_values)
    : session(owner),
      values(current_values),
      calling_thread(platform::CurrentThreadId()),
      in_data(records.Add("PF_InData", Unread<PF_InData>())),
      out_data(records.Add("PF_OutData", Unread<PF_OutData>(), OutDataAnswers())),
      utils(records.Add("PF_UtilCallbacks", Unread<PF_UtilCallbacks>())),
      current_time(owner.config.current_time),
      input_world(records.Add("the input world", WorldWithoutPixels())),
      output_world(records.Add("the output world", WorldWithoutPixels())) {}

LedgerTargets CallContext::Targets() const {
    return LedgerTargets{ledger, session.ledger};
}

// An override wins by being present, even when its image is null: such an entry hides the
// parameter's value and gives the layer no image.
const Image* CallContext::LayerImage(PF_ParamIndex index) const {
    auto it = layer_overrides.find(index);
    if (it != layer_overrides.end()) {
        return it->second;
    }
    return values.LayerImage(index);
}

void CallContext::Prepare() {
    const HostConfig& config = session.config;
    const HostFaults& faults = session.faults;
    utils = UtilCallbacks();
    // The assignment above replaced the whole record, so the marker bytes have to be written again
    // over these parts, after it and not before.
    std::memset(&utils.get_batch_func_is_deprecated, kUnreadByte,
                sizeof utils.get_batch_func_is_deprecated);
    std::memset(&utils.colorCB, kUnreadByte, sizeof utils.colorCB);
    std::memset(&utils.ansi.ansi_procs, kUnreadByte, sizeof utils.ansi.ansi_procs);
    std::memset(&utils.reserved, kUnreadByte, sizeof utils.reserved);
    if (faults.no_iterate_generic) {
        utils.iterate_generic = nullptr;
    }
    // Everything the effect has no business reading keeps kUnreadByte.
    in_data = Unread<PF_InData>();
    in_data.inter = InteractCallbacks();
    std::memset(&in_data.inter.reserved_str, kUnreadByte, sizeof in_data.inter.reserved_str);
    std::memset(&in_data.inter.reserved, kUnreadByte, sizeof in_data.inter.reserved);
    in_data.utils = faults.no_utils ? nullptr : &utils;
    // The effect gets the context's address, which FromEffectRef accepts only while an ActiveCall
    // has the context registered.
    in_data.effect_ref = EffectRefOf(this);
    in_data.version = config.api_version;
    // A configured id wins; without one, the dialect decides between Premiere Pro's id and 'FXTC'.
    in_data.appl_id = config.appl_id.value_or(config.dialect == HostDialect::kPremierePro
                                                  ? PF_ApplId_PREMIERE
                                                  : A_long(PF_FourCharCode('F', 'X', 'T', 'C')));
    // The effect API counts the input layer as parameter 0, so three parameters in the store are
    // reported as 4.
    in_data.num_params = values.Store().Count() + 1;
    in_data.current_time = current_time;
    in_data.time_step = config.time_step;
    in_data.total_time = config.total_time;
    in_data.local_time_step = config.local_time_step;
    in_data.time_scale = config.time_scale;
    // Without an input image both sizes are 0, and so are the derived width and height unless the
    // configuration sets them.
    const A_long input_width = input != nullptr ? input->Width() : 0;
    const A_long input_height = input != nullptr ? input->Height() : 0;
    // A configured width or height is passed on as it stands; only the image's own size is scaled
    // up to full resolution.
    in_data.width = config.width.value_or(FullResolution(input_width, config.downsample_x));
    in_data.height = config.height.value_or(FullResolution(input_height, config.downsample_y));
    in_data.output_origin_x = config.output_origin_x;
    in_data.output_origin_y = config.output_origin_y;
    in_data.downsample_x = config.downsample_x;
    in_data.downsample_y = config.downsample_y;
    in_data.pixel_aspect_ratio = config.pixel_aspect_ratio;
    in_data.pica_basicP = faults.no_basic_suite ? nullptr : BasicSuite();
    // As the hosts do, out_data proposes the input's size as the output's.
    out_data = Unread<PF_OutData>();
    out_data.my_version = 0;
    out_data.num_params = 0;
    out_data.width = in_data.width;
    out_data.height = in_data.height;
    out_data.origin = PF_Point{0, 0};
    out_data.out_flags = 0;
    std::memset(out_data.return_msg, 0, sizeof out_data.return_msg);
    out_data.out_flags2 = 0;
    // Must stay last: a field filled after the baseline is taken would look like a write by the
    // effect.
    records.Baseline();
}

std::optional<PF_Err> CallContext::NoteCallback(HostCallback callback) {
    if (!in_command.load()) {
        // A host lends its callbacks for the length of a command only.
        RecordViolation(Targets(),
                        std::string(HostCallbackName(callback)) + " called outside any command");
    }
    // Taken only after the violation is booked; from here on the log and the counts change
    // together, even with callbacks from several threads.
    platform::CriticalSectionLock hold(lock);
    report.callbacks.push_back(CallbackCall{callback, command.load()});
    // Counted per kind of callback and from 1, over all commands of this context. A fault with
    // call 2 on a callback strikes its second use, whatever other callbacks came between.
    const int call = ++callback_counts[callback];
    const std::optional<CallbackFault>& fault = session.faults.fail_callback;
    if (fault.has_value() && fault->callback == callback && fault->call == call &&
        HostCallbackCanFail(callback)) {
        return fault->error;
    }
    return std::nullopt;
}

std::optional<PF_Err> NoteCallback(CallContext* context, HostCallback callback) {
    if (context != nullptr) {
        return context->NoteCallback(callback);
    }
    // With no context there is no log to write to and no fault to apply. The count covers all
    // calls, so one command running anywhere is enough for no violation to be booked.
    if (CommandsInProgress().load() == 0) {
        RecordViolation(CurrentTargets(),
                        std::string(HostCallbackName(callback)) + " called outside any command");
    }
    return std::nullopt;
}

std::atomic<int>& CommandsInProgress() {
    static std::atomic<int> count{0};
    return count;
}

CommandScope::CommandScope(CallContext& context, PF_Cmd command) : context_(context) {
    // The command is stored before the flag is raised, so a callback that sees in_command set also
    // finds the new command.
    context_.command = command;
    context_.in_command = true;
    ++CommandsInProgress();
}

CommandScope::~CommandScope() {
    --CommandsInProgress();
    // The command itself is left in place, so a late callback is logged under the last one sent.
    // Scopes on one context must not nest, as the inner one would clear the flag for the outer.
    context_.in_command = false;
}

// Holds the lock because callbacks append to the same report; the returned copy is made before the
// lock is released.
CallReport CallContext::Finish() {
    platform::CriticalSectionLock hold(lock);
    report.out_data = out_data;
    report.progress_calls = progress_calls.load();
    report.foreign_thread_progress_calls = foreign_progress_calls.load();
    report.account = ledger->Snapshot();
    return report;
}

PF_ProgPtr EffectRefOf(CallContext* context) {
    return reinterpret_cast<PF_ProgPtr>(context);
}

CallContext* FromEffectRef(PF_ProgPtr effect_ref) {
    // Only compared, never followed, until the registry vouches for it.
    CallContext* candidate = reinterpret_cast<CallContext*>(effect_ref);
    platform::CriticalSectionLock hold(RegistryLock());
    return Registry().count(candidate) != 0 ? candidate : nullptr;
}

CallContext* ContextOfCallback(PF_ProgPtr effect_ref, const char* callback) {
    CallContext* context = FromEffectRef(effect_ref);
    if (context == nullptr) {
        RecordViolation(CurrentTargets(),
                        std::string(callback) + " called with an effect_ref of no active call");
    }
    return context;
}

CallContext* CurrentContext() {
    if (t_bound_context != nullptr) {
        return t_bound_context;
    }
    platform::CriticalSectionLock hold(RegistryLock());
    // With two or more active calls the right one cannot be told, so the answer is null, not a
    // guess.
    return Registry().size() == 1 ? *Registry().begin() : nullptr;
}

LedgerTargets CurrentTargets() {
    if (t_bound_context != nullptr) {
        return t_bound_context->Targets();
    }
    platform::CriticalSectionLock hold(RegistryLock());
    if (Registry().empty()) {
        return {};
    }
    if (Registry().size() == 1) {
        return (*Registry().begin())->Targets();
    }
    // Several calls are active: the first one's session is compared with all the others, and a
    // single mismatch leaves the callback unattributed.
    HostSession* session = &(*Registry().begin())->session;
    for (CallContext* context : Registry()) {
        if (&context->session != session) {
            return {};
        }
    }
    return LedgerTargets{nullptr, session->ledger};
}

// The former binding is saved before it is replaced, so a call started inside another on the same
// thread hands the thread back when it ends. The context must outlive this object, since the
// registry holds only its address.
ActiveCall::ActiveCall(CallContext& context) : context_(context), previous_(t_bound_context) {
    {
        platform::CriticalSectionLock hold(RegistryLock());
        Registry().insert(&context_);
    }
    t_bound_context = &context_;
}

ActiveCall::~ActiveCall() {
    t_bound_context = previous_;
    platform::CriticalSectionLock hold(RegistryLock());
    Registry().erase(&context_);
}

// With null the current binding stays in force, and the destructor then restores the same value.
ThreadBinding::ThreadBinding(CallContext* context) : previous_(t_bound_context) {
    if (context != nullptr) {
        t_bound_context = context;
    }
}

ThreadBinding::~ThreadBinding() {
    t_bound_context = previous_;
}

}  // namespace host_sim
