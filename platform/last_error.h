#pragma once
// The calling thread's last system error code (GetLastError on Windows; the POSIX backend keeps
// the same per-thread value for its own calls).

#include <cstdint>

namespace platform {

std::uint32_t LastErrorCode();
void SetLastErrorCode(std::uint32_t code);

// Code reported for an operation on a handle that is not valid (a null handle).
inline constexpr std::uint32_t kInvalidHandleError = 6;

}  // namespace platform
