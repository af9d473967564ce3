#include "platform/last_error.h"

namespace platform {
namespace {
// Static TLS even inside a module that a host loads at run time: a dynamic TLS block, reached
// through __tls_get_addr, is misread by the leak checker's scan when it happens to start 16 bytes
// into a page (it crashes the checker at exit). Four bytes fit the surplus every loader keeps.
__attribute__((tls_model("initial-exec"))) thread_local std::uint32_t last_error = 0;
}  // namespace

std::uint32_t LastErrorCode() {
    return last_error;
}

void SetLastErrorCode(std::uint32_t code) {
    last_error = code;
}

}  // namespace platform
