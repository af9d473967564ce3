/*
 * Fills the utility callback table: string formatting, string copy, generic iteration and the four
 * handle calls get working functions, and the other slots assigned here get a ForbiddenSlot entry
 * carrying the slot's name. The callbacks written here first report themselves to NoteCallback
 * with the calling thread's context, then check their pointers and record a violation for bad
 * ones. Iteration shares one Iteration object between the threads: each takes indexes from its
 * counter and leaves the first error in it. The calling thread must stay until all shares have
 * ended, because that object lives on its stack.
 */
#include "host_sim/util_callbacks.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host_sim/call_context.h"
#include "host_sim/forbidden_slot.h"
#include "host_sim/host_handles.h"
#include "host_sim/host_session.h"
#include "host_sim/render_threads.h"

namespace host_sim {

namespace {

// A real host's sprintf knows no bound: what would not fit the 256 bytes of return_msg is a
// violation, written only as far as the buffer reaches.
int HostSprintf(char* buffer, const char* format, ...) {
    // A value here is an error chosen for this call. The callback can only return an int, so the
    // error shows as -1 and the buffer stays untouched.
    if (NoteCallback(CurrentContext(), HostCallback::kSprintf).has_value()) {
        return -1;
    }
    if (buffer == nullptr || format == nullptr) {
        RecordViolation(CurrentTargets(), "ansi.sprintf with a null buffer or format");
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf uses up the argument list it reads, so the measuring pass needs its own copy;
    // reusing the first list for the second pass would be undefined.
    va_list measuring;
    va_copy(measuring, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    const int written = std::vsnprintf(buffer, kSprintfBufferBytes, format, arguments);
    va_end(arguments);
    // The measured length leaves out the terminating zero, so equality is already too long: 255
    // characters fill the 256 bytes exactly, while 256 characters need 257. A negative length, a
    // formatting error, records nothing here and is returned below.
    if (needed >= kSprintfBufferBytes) {
        RecordViolation(CurrentTargets(),
                        "ansi.sprintf of " + std::to_string(needed + 1) + " bytes, past the " +
                            std::to_string(kSprintfBufferBytes) + " of its buffer");
    }
    // As with sprintf, this is the length of the whole text, even when only its first 255
    // characters were written.
    return written;
}

char* HostStrcpy(char* destination, const char* source) {
    NoteCallback(CurrentContext(), HostCallback::kStrcpy);
    if (destination == nullptr || source == nullptr) {
        RecordViolation(CurrentTargets(), "ansi.strcpy with a null destination or source");
        return destination;
    }
    // memmove keeps the copy defined when source and destination overlap; the added 1 brings the
    // terminating zero along.
    std::memmove(destination, source, std::strlen(source) + 1);
    return destination;
}

// The state of one iterate_generic call, shared by all its threads. Only the two atomics change
// once the threads run; the other fields are set before that and read without a lock.
struct Iteration {
    CallContext* context = nullptr;
    PF_IterateGenericFunc fn = nullptr;
    void* refcon = nullptr;
    A_long threads = 0;
    A_long iterations = 0;  // PF_Iterations_ONCE_PER_PROCESSOR or a count
    // Wider than the count, because each thread may draw one index past the end before it stops.
    // With 3 iterations on 2 threads, 0, 1 and 2 are run, 3 and 4 are drawn in vain, and the
    // counter ends at 5.
    std::atomic<std::int64_t> next{0};
    std::atomic<PF_Err> first_error{PF_Err_NONE};
};

struct ThreadShare {
    Iteration* iteration = nullptr;
    A_long thread_index = 0;
};

// Stores an error only while none is stored, so with two failing threads the one that gets here
// first decides the result. The exchange overwrites its expected value on failure, hence the local
// variable.
void Keep(Iteration& iteration, PF_Err error) {
    if (error != PF_Err_NONE) {
        PF_Err none = PF_Err_NONE;
        iteration.first_error.compare_exchange_strong(none, error);
    }
}

void RunShare(const ThreadShare& share) {
    Iteration& it = *share.iteration;
    // Binds this thread to the call for the length of the share, so that callbacks made from
    // within fn find the same context through CurrentContext.
    ThreadBinding binding(it.context);
    try {
        if (it.iterations == PF_Iterations_ONCE_PER_PROCESSOR) {
            // This form does not look at first_error beforehand: every share makes its one call,
            // even if another has already failed.
            Keep(it, it.fn(it.refcon, share.thread_index, share.thread_index, it.threads));
            return;
        }
        // An error stops further indexes from being handed out, but iterations already running on
        // other threads still finish.
        while (it.first_error.load() == PF_Err_NONE) {
            const std::int64_t index = it.next++;
            if (index >= it.iterations) {
                return;
            }
            Keep(it, it.fn(it.refcon, share.thread_index, A_long(index), it.iterations));
        }
    } catch (...) {
        // No exception may leave the share, so it becomes an error code; an error kept earlier
        // still wins.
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
        // The once-per-processor constant is exempted from the sign check, so it must be compared
        // before a negative count is refused.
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
        // Without a bound context there is no configuration to ask, and the calling thread does
        // all the work alone.
        iteration.threads = context != nullptr ? context->session.config.host_threads : 1;
        // A negative number would turn into a huge size when converted for the vector below.
        if (iteration.threads < 0) {
            iteration.threads = 0;
        }
        // With no threads or no iterations fn is never called, and the call still succeeds.
        if (iteration.threads == 0 || iterations == 0) {
            return PF_Err_NONE;
        }
        std::vector<ThreadShare> shares(std::size_t(iteration.threads));
        for (std::size_t i = 0; i < shares.size(); ++i) {
            // Every share points at the same Iteration and differs only in its thread index. The
            // vector is complete before the threads start and is not resized afterwards, so the
            // references RunShare takes stay valid.
            shares[i] = ThreadShare{&iteration, A_long(i)};
        }
        // Share 0 on the calling thread, the others on the host's kept render threads.
        RenderThreads::Kept().Run(shares.size(),
                                  [&shares](std::size_t share) { RunShare(shares[share]); });
        return iteration.first_error.load();
    });
}

// Each forbidden slot is passed its own member, still null from the initialisation, so it tells
// the template nothing beyond its type. The name is a separate literal and must be kept equal to
// the member by hand.
PF_ANSICallbacks AnsiCallbacks() {
    PF_ANSICallbacks ansi{};
    ansi.atan = ForbiddenSlot<"ansi.atan">(ansi.atan);
    ansi.atan2 = ForbiddenSlot<"ansi.atan2">(ansi.atan2);
    ansi.ceil = ForbiddenSlot<"ansi.ceil">(ansi.ceil);
    ansi.cos = ForbiddenSlot<"ansi.cos">(ansi.cos);
    ansi.exp = ForbiddenSlot<"ansi.exp">(ansi.exp);
    ansi.fabs = ForbiddenSlot<"ansi.fabs">(ansi.fabs);
    ansi.floor = ForbiddenSlot<"ansi.floor">(ansi.floor);
    ansi.fmod = ForbiddenSlot<"ansi.fmod">(ansi.fmod);
    ansi.hypot = ForbiddenSlot<"ansi.hypot">(ansi.hypot);
    ansi.log = ForbiddenSlot<"ansi.log">(ansi.log);
    ansi.log10 = ForbiddenSlot<"ansi.log10">(ansi.log10);
    ansi.pow = ForbiddenSlot<"ansi.pow">(ansi.pow);
    ansi.sin = ForbiddenSlot<"ansi.sin">(ansi.sin);
    ansi.sqrt = ForbiddenSlot<"ansi.sqrt">(ansi.sqrt);
    ansi.tan = ForbiddenSlot<"ansi.tan">(ansi.tan);
    ansi.sprintf = HostSprintf;
    ansi.strcpy = HostStrcpy;
    ansi.asin = ForbiddenSlot<"ansi.asin">(ansi.asin);
    ansi.acos = ForbiddenSlot<"ansi.acos">(ansi.acos);
    return ansi;
}

}  // namespace

// The table starts zeroed, so a member that gets no assignment below stays a null pointer instead
// of reporting its name when called. A new slot therefore needs its own line here.
PF_UtilCallbacks UtilCallbacks() {
    PF_UtilCallbacks utils{};
    utils.begin_sampling = ForbiddenSlot<"begin_sampling">(utils.begin_sampling);
    utils.subpixel_sample = ForbiddenSlot<"subpixel_sample">(utils.subpixel_sample);
    utils.area_sample = ForbiddenSlot<"area_sample">(utils.area_sample);
    utils.end_sampling = ForbiddenSlot<"end_sampling">(utils.end_sampling);
    utils.composite_rect = ForbiddenSlot<"composite_rect">(utils.composite_rect);
    utils.blend = ForbiddenSlot<"blend">(utils.blend);
    utils.convolve = ForbiddenSlot<"convolve">(utils.convolve);
    utils.copy = ForbiddenSlot<"copy">(utils.copy);
    utils.fill = ForbiddenSlot<"fill">(utils.fill);
    utils.gaussian_kernel = ForbiddenSlot<"gaussian_kernel">(utils.gaussian_kernel);
    utils.iterate = ForbiddenSlot<"iterate">(utils.iterate);
    utils.premultiply = ForbiddenSlot<"premultiply">(utils.premultiply);
    utils.premultiply_color = ForbiddenSlot<"premultiply_color">(utils.premultiply_color);
    utils.new_world = ForbiddenSlot<"new_world">(utils.new_world);
    utils.dispose_world = ForbiddenSlot<"dispose_world">(utils.dispose_world);
    utils.iterate_origin = ForbiddenSlot<"iterate_origin">(utils.iterate_origin);
    utils.iterate_lut = ForbiddenSlot<"iterate_lut">(utils.iterate_lut);
    utils.transfer_rect = ForbiddenSlot<"transfer_rect">(utils.transfer_rect);
    utils.transform_world = ForbiddenSlot<"transform_world">(utils.transform_world);
    utils.host_new_handle = HostNewHandle;
    utils.host_lock_handle = HostLockHandle;
    utils.host_unlock_handle = HostUnlockHandle;
    utils.host_dispose_handle = HostDisposeHandle;
    utils.get_callback_addr = ForbiddenSlot<"get_callback_addr">(utils.get_callback_addr);
    utils.app = ForbiddenSlot<"app">(utils.app);
    utils.ansi = AnsiCallbacks();
    utils.get_platform_data = ForbiddenSlot<"get_platform_data">(utils.get_platform_data);
    utils.host_get_handle_size = ForbiddenSlot<"host_get_handle_size">(utils.host_get_handle_size);
    utils.iterate_origin_non_clip_src =
        ForbiddenSlot<"iterate_origin_non_clip_src">(utils.iterate_origin_non_clip_src);
    utils.iterate_generic = IterateGeneric;
    utils.host_resize_handle = ForbiddenSlot<"host_resize_handle">(utils.host_resize_handle);
    utils.subpixel_sample16 = ForbiddenSlot<"subpixel_sample16">(utils.subpixel_sample16);
    utils.area_sample16 = ForbiddenSlot<"area_sample16">(utils.area_sample16);
    utils.fill16 = ForbiddenSlot<"fill16">(utils.fill16);
    utils.premultiply_color16 = ForbiddenSlot<"premultiply_color16">(utils.premultiply_color16);
    utils.iterate16 = ForbiddenSlot<"iterate16">(utils.iterate16);
    utils.iterate_origin16 = ForbiddenSlot<"iterate_origin16">(utils.iterate_origin16);
    utils.iterate_origin_non_clip_src16 =
        ForbiddenSlot<"iterate_origin_non_clip_src16">(utils.iterate_origin_non_clip_src16);
    utils.get_pixel_data8 = ForbiddenSlot<"get_pixel_data8">(utils.get_pixel_data8);
    utils.get_pixel_data16 = ForbiddenSlot<"get_pixel_data16">(utils.get_pixel_data16);
    return utils;
}

}  // namespace host_sim
