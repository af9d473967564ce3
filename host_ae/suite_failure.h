#pragma once

#include <stdexcept>

#include "host_ae/ae_interface.h"

// A host suite that is needed cannot be had (no basic suite, or the host does not provide the
// suite in the requested version). It reaches the host as PF_Err_BAD_CALLBACK_PARAM.
class SuiteFailure : public std::runtime_error {
public:
    SuiteFailure(const char* suite_name)
        : std::runtime_error(std::string("host suite not available: ") + suite_name) {}
    PF_Err Code() const { return PF_Err_BAD_CALLBACK_PARAM; }
};
