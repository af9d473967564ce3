#pragma once
// What an effect left behind with the host at the end of a call, a frame or a session: parameter
// checkouts not checked in, handles not disposed (and of them those still locked), suites not
// released, channels not checked in; and every misuse of the host's callbacks seen on the way
// (progress from a thread other than the calling one, a check-in of something not checked out,
// an unknown handle, ...). A test asserts IsClean() and prints Describe() when it is not.

#include <string>
#include <vector>

#include "host_ae/ae_interface.h"

namespace host_sim {

struct Account {
    struct ParamCheckout {
        PF_ParamIndex index = 0;
        std::string name;
    };
    struct Handle {
        A_u_longlong size = 0;
        int lock_count = 0;
    };
    struct Suite {
        std::string name;
        A_long version = 0;
        int count = 0;  // acquisitions not matched by a release
    };

    std::vector<ParamCheckout> params_checked_out;
    std::vector<Handle> handles_allocated;
    std::vector<Suite> suites_acquired;
    int channels_checked_out = 0;
    std::vector<std::string> violations;

    int HandlesLocked() const;
    // Nothing left behind and no violation.
    bool IsClean() const;
    // One line per finding; "clean" when there is none.
    std::string Describe() const;
    // Adds another account's findings to this one.
    void Merge(const Account& other);
};

}  // namespace host_sim
