#include "platform/last_error.h"

namespace platform {
namespace {
thread_local std::uint32_t last_error = 0;
}

std::uint32_t LastErrorCode() { return last_error; }

void SetLastErrorCode(std::uint32_t code) { last_error = code; }

}  // namespace platform
