#pragma once

#include <stdexcept>
#include <string>

// A failure with a message. The command dispatch logs the text as a warning and reports success
// to the host.
class VentaroException : public std::runtime_error {
public:
    explicit VentaroException(const std::string& message) : std::runtime_error(message) {}
};
