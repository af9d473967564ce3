/*
 * Books the use of a forbidden slot as a violation in the current ledgers.
 */
#include "host_sim/forbidden_slot.h"

#include <string>

#include "host_sim/call_context.h"

namespace host_sim {

void BookForbiddenCall(const char* slot) {
    // No exception may pass into the effect, which made this call.
    try {
        RecordViolation(CurrentTargets(),
                        std::string("the effect called ") + slot + ", which it must not call");
    } catch (...) {
    }
}

}  // namespace host_sim
