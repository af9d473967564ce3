/*
 * Supplies the host-neutral answers of a plug-in that acts as its own host: fixed layer names and
 * result codes, heap memory, a constant frame time and parallel runs on a member thread pool.
 * RunParallel takes its pool size from GetThreadCount, which in turn asks the processor-count
 * function given at construction. Calls between these services go through virtual functions, so a
 * derived host that replaces one answer also changes the services built on it.
 */
#include "framework/ventaro_host.h"

#include <new>
#include <utility>

#include "framework/channel_access.h"
#include "platform/system_info.h"
#include "threading/kept_threads.h"

namespace {

constexpr std::uint32_t kMaxThreads = static_cast<std::uint32_t>(ThreadPool::kMaxThreads);

}  // namespace

VentaroHost::VentaroHost(std::string name, std::string category, std::int32_t major_version,
                         std::int32_t minor_version, std::int32_t bug_fix_version,
                         std::string description)
    : VentaroHost(std::move(name), std::move(category), major_version, minor_version,
                  bug_fix_version, std::move(description), &platform::ProcessorCount,
                  KeptThreads::Module().Services()) {}

// The base part is built first, then the pool with its services, so the pool exists before any
// count is asked for.
VentaroHost::VentaroHost(std::string name, std::string category, std::int32_t major_version,
                         std::int32_t minor_version, std::int32_t bug_fix_version,
                         std::string description, ProcessorCountFunction processor_count,
                         ThreadPoolServices pool_services)
    : VentaroPlugin(std::move(name), std::move(category), major_version, minor_version,
                    bug_fix_version, std::move(description)),
      thread_pool_(std::move(pool_services)),
      processor_count_(processor_count) {}

// The pool, a member, goes first and gives its workers back (or joins them, with services of
// the platform's); then the plug-in part.
VentaroHost::~VentaroHost() = default;

std::string VentaroHost::GetSourceName() const {
    return "Source";
}

std::string VentaroHost::GetOutputName() const {
    return "Output";
}

std::int32_t VentaroHost::SuccessCode() const {
    return 0;
}

std::int32_t VentaroHost::OutOfMemoryCode() const {
    return 1;
}

std::int32_t VentaroHost::CancelCode() const {
    return 2;
}

void VentaroHost::ShowMessage(std::string) {}

// Each call makes a new holder whose image is the default one, so callers get a non-null pointer
// and must test the image's valid flag.
std::shared_ptr<VentaroHost::ChannelAccess> VentaroHost::CreateChannelAccess(const std::string&,
                                                                             std::int32_t,
                                                                             std::int32_t) {
    return std::make_shared<ChannelAccess>();
}

// Goes through the virtual SuccessCode, so a derived host with another success value needs no
// override here.
std::int32_t VentaroHost::ReportProgress(std::int32_t, std::int32_t) {
    return SuccessCode();
}

// Pairs with FreeMemory; a derived host that replaces one must replace both, or blocks would go
// back to the wrong heap.
void* VentaroHost::AllocateMemory(std::uint32_t size) {
    return ::operator new(size);
}

void VentaroHost::FreeMemory(void* block) {
    ::operator delete(block);
}

std::int32_t VentaroHost::GetThreadCount(std::int32_t requested) {
    // Limiting to 64 before the request gives the same answer and keeps the conversion exact.
    std::uint32_t processors = processor_count_();
    std::int32_t count =
        static_cast<std::int32_t>(processors < kMaxThreads ? processors : kMaxThreads);
    // With 12 processors, a request of 4 gives 4, while 100, 0 and -1 all give 12.
    if (requested > 0 && requested < count) {
        count = requested;
    }
    // A pool of no threads would have no record for the calling thread.
    if (count < 1) {
        count = 1;
    }
    return count;
}

std::uint32_t VentaroHost::RunParallel(std::int32_t job_count, ParallelJob job) {
    // Virtual, so that a derived host's thread rule applies.
    std::int32_t thread_count = GetThreadCount(-1);
    // The size must be set before Execute, and is worked out afresh for each run.
    thread_pool_.Initialize(thread_count);
    return thread_pool_.Execute(job_count, std::move(job));
}

double VentaroHost::GetFrameNumber() {
    return 0.0;
}

double VentaroHost::GetFrameRate() {
    return 1.0;
}

void VentaroHost::GetFrameRange(double&, double&) {}
