#pragma once
// One fuzzed frame end to end: the bytes decoded into a frame, the simulated host wrapped around
// the effect's entry point in this process, the frame rendered and checked. The checks: the host
// receives the result the frame calls for; nothing is left checked out, locked, allocated or
// acquired and no callback is misused; the input and layer are not written and the output not
// beyond its rows; and the output equals the plain scalar reference of the selection, or, when
// an injected fault stopped the frame, every row is untouched or as the reference.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// "" when the frame passed every check, else what failed and the frame it failed on.
std::string FuzzOneFrame(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
