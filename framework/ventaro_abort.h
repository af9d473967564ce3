#pragma once

#include <exception>

// A render stopped by the user; the command dispatch reports a cancel to the host.
class VentaroAbort : public std::exception {
public:
    const char* what() const noexcept override { return "render aborted"; }
};
