#pragma once
// Everything the host keeps for one call to the effect (a command, or the calls of one frame):
// its PF_InData / PF_OutData, the images of the frame, the checkouts made, the counters of its
// callbacks and its ledger. The effect_ref handed to the effect is the context itself; callbacks
// that get no effect_ref (handles, suites, iterate_generic) find it through the calling thread,
// or, from a thread the host does not know, through the process-wide registry of active calls.
// Internal to the simulated host.

#include <atomic>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "host_ae/ae_interface.h"
#include "host_sim/call_result.h"
#include "host_sim/image.h"
#include "host_sim/ledger.h"
#include "host_sim/record_watch.h"
#include "platform/critical_section.h"
#include "platform/threads.h"

namespace host_sim {

struct HostSession;
class ParameterStore;
class ParameterValues;

struct PreRenderCheckout {
    PF_ParamIndex index = 0;
    const Image* image = nullptr;  // null: the layer has no pixels
    PF_LRect result_rect{};        // in the layer's own coordinates
};

struct CallContext {
    CallContext(HostSession& owner, const ParameterValues& current_values);
    CallContext(const CallContext&) = delete;
    CallContext& operator=(const CallContext&) = delete;

    HostSession& session;
    const ParameterValues& values;
    std::shared_ptr<Ledger> ledger = std::make_shared<Ledger>();
    platform::ThreadId calling_thread = 0;

    // Every record the host lends the effect in this call, watched (declared before them).
    RecordWatch records;
    PF_InData& in_data;
    PF_OutData& out_data;
    PF_UtilCallbacks& utils;
    A_long current_time = 0;
    // True while the effect runs one of the call's commands: host callbacks outside of one are
    // a violation.
    std::atomic<bool> in_command{false};

    // Parameter setup: where add_param registers, and how many it was asked to add.
    ParameterStore* registering = nullptr;
    int add_param_calls = 0;

    // The frame, if the call renders one.
    const Image* input = nullptr;
    Image* output = nullptr;
    std::map<PF_ParamIndex, const Image*> layer_overrides;
    PF_LayerDef& input_world;
    PF_LayerDef& output_world;
    // The part of the output the smart render produces: what the pre-render announced; and the
    // world lending it, once the effect asked for it.
    PF_LRect output_rect{};
    PF_LayerDef* lent_output = nullptr;

    std::atomic<int> progress_calls{0};
    std::atomic<int> foreign_progress_calls{0};
    std::atomic<int> handle_allocations{0};
    // The command being sent; callbacks are logged under it.
    std::atomic<PF_Cmd> command{PF_Cmd_ABOUT};

    // Guards everything below: checkouts may come from several threads.
    platform::CriticalSection lock;
    std::map<A_long, PreRenderCheckout> pre_render_checkouts;
    std::map<A_long, PF_LayerDef*> lent_worlds;  // watched records
    std::set<A_long> pixels_out;
    std::map<const void*, std::vector<unsigned char>> channel_buffers;
    std::map<HostCallback, int> callback_counts;
    CallReport report;

    // Logs a callback of this call; the error to answer with when the faults say this very call
    // fails, else nothing.
    std::optional<PF_Err> NoteCallback(HostCallback callback);

    LedgerTargets Targets() const;
    // The image of layer parameter `index` in this call: the frame's override, else the value.
    const Image* LayerImage(PF_ParamIndex index) const;
    // Fills in_data, and out_data cleared but for width and height, which propose in_data's
    // width and height, for the next command of this call; the fields the effect has no
    // business reading hold kUnreadByte. What every watched record holds then is the baseline
    // the effect's writes are judged against.
    void Prepare();
    // The report with the counters and the account as they stand.
    CallReport Finish();
};

PF_ProgPtr EffectRefOf(CallContext* context);
// The context of an effect_ref, or null when no active call has it.
CallContext* FromEffectRef(PF_ProgPtr effect_ref);

// FromEffectRef for a callback, which books a violation when the effect_ref is of no active call.
CallContext* ContextOfCallback(PF_ProgPtr effect_ref, const char* callback);

// NoteCallback of the context, if there is one; without one, a callback while no command of any
// call runs is booked as a violation.
std::optional<PF_Err> NoteCallback(CallContext* context, HostCallback callback);

// The commands of every call that the effect is running right now.
std::atomic<int>& CommandsInProgress();

// The effect runs one command of the call for the scope: callbacks are allowed.
class CommandScope {
public:
    CommandScope(CallContext& context, PF_Cmd command);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    CallContext& context_;
};

// The call of the calling thread; failing that, the only active call of the process; else null.
CallContext* CurrentContext();
// Ledgers of CurrentContext(); with several active calls of one session and no calling-thread
// binding, that session's ledger alone; else none (the unattributed ledger).
LedgerTargets CurrentTargets();

// Registers a call as active and binds it to the calling thread for the scope.
class ActiveCall {
public:
    explicit ActiveCall(CallContext& context);
    ~ActiveCall();
    ActiveCall(const ActiveCall&) = delete;
    ActiveCall& operator=(const ActiveCall&) = delete;

private:
    CallContext& context_;
    CallContext* previous_;
};

// Binds a host thread (one of iterate_generic's) to a call for the scope; null binds nothing.
class ThreadBinding {
public:
    explicit ThreadBinding(CallContext* context);
    ~ThreadBinding();
    ThreadBinding(const ThreadBinding&) = delete;
    ThreadBinding& operator=(const ThreadBinding&) = delete;

private:
    CallContext* previous_;
};

// Runs fn and turns an exception (which must not reach the effect) into an error code.
template <typename F>
PF_Err GuardCallback(F&& fn) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

}  // namespace host_sim
