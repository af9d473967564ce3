#include "host_sim/util_callbacks.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "host_sim/call_context.h"
#include "host_sim/host_handles.h"
#include "host_sim/host_session.h"
#include "host_sim/render_threads.h"

namespace host_sim {

namespace {

int HostSprintf(char* buffer, const char* format, ...) {
    if (NoteCallback(CurrentContext(), HostCallback::kSprintf).has_value()) {
        return -1;
    }
    if (buffer == nullptr || format == nullptr) {
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, kSprintfBufferBytes, format, arguments);
    va_end(arguments);
    return written;
}

struct Iteration {
    CallContext* context = nullptr;
    PF_IterateGenericFunc fn = nullptr;
    void* refcon = nullptr;
    A_long threads = 0;
    A_long iterations = 0;  // PF_Iterations_ONCE_PER_PROCESSOR or a count
    std::atomic<std::int64_t> next{0};
    std::atomic<PF_Err> first_error{PF_Err_NONE};
};

struct ThreadShare {
    Iteration* iteration = nullptr;
    A_long thread_index = 0;
};

void Keep(Iteration& iteration, PF_Err error) {
    if (error != PF_Err_NONE) {
        PF_Err none = PF_Err_NONE;
        iteration.first_error.compare_exchange_strong(none, error);
    }
}

void RunShare(const ThreadShare& share) {
    Iteration& it = *share.iteration;
    ThreadBinding binding(it.context);
    try {
        if (it.iterations == PF_Iterations_ONCE_PER_PROCESSOR) {
            Keep(it, it.fn(it.refcon, share.thread_index, share.thread_index, it.threads));
            return;
        }
        while (it.first_error.load() == PF_Err_NONE) {
            const std::int64_t index = it.next++;
            if (index >= it.iterations) {
                return;
            }
            Keep(it, it.fn(it.refcon, share.thread_index, A_long(index), it.iterations));
        }
    } catch (...) {
        Keep(it, PF_Err_INTERNAL_STRUCT_DAMAGED);
    }
}

PF_Err IterateGeneric(A_long iterations, void* refcon, PF_IterateGenericFunc fn) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = CurrentContext();
        if (const std::optional<PF_Err> failing =
                NoteCallback(context, HostCallback::kIterateGeneric)) {
            return *failing;
        }
        if (fn == nullptr || (iterations < 0 && iterations != PF_Iterations_ONCE_PER_PROCESSOR)) {
            RecordViolation(CurrentTargets(),
                            "iterate_generic with a null function or a negative count");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        Iteration iteration;
        iteration.context = context;
        iteration.fn = fn;
        iteration.refcon = refcon;
        iteration.iterations = iterations;
        iteration.threads = context != nullptr ? context->session.config.host_threads : 1;
        if (iteration.threads < 0) {
            iteration.threads = 0;
        }
        if (iteration.threads == 0 || iterations == 0) {
            return PF_Err_NONE;
        }
        std::vector<ThreadShare> shares(std::size_t(iteration.threads));
        for (std::size_t i = 0; i < shares.size(); ++i) {
            shares[i] = ThreadShare{&iteration, A_long(i)};
        }
        // Share 0 on the calling thread, the others on the host's kept render threads.
        RenderThreads::Kept().Run(shares.size(),
                                  [&shares](std::size_t share) { RunShare(shares[share]); });
        return iteration.first_error.load();
    });
}

}  // namespace

PF_UtilCallbacks UtilCallbacks() {
    PF_UtilCallbacks utils{};
    utils.ansi.sprintf = HostSprintf;
    utils.host_new_handle = HostNewHandle;
    utils.host_lock_handle = HostLockHandle;
    utils.host_unlock_handle = HostUnlockHandle;
    utils.host_dispose_handle = HostDisposeHandle;
    utils.iterate_generic = IterateGeneric;
    return utils;
}

}  // namespace host_sim
