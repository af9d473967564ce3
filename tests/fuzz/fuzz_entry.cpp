// The fuzzer's entry: one input, one frame. A failed check aborts, as a sanitizer report does,
// so that the fuzzer keeps the input; the replay of the committed corpus calls the same entry.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = fuzz::FuzzOneFrame(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "fuzzed frame failed: %s\n", failure.c_str());
        std::fflush(stderr);
        std::abort();
    }
    return 0;
}
