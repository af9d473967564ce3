#pragma once
// A long step (reading a file, encoding one, waiting for a pipe) asks between pieces of its work
// whether to give up: the user interrupted the run, or an earlier frame failed and this one's work
// will be dropped.

#include <functional>
#include <stdexcept>

namespace chromasift_cli {

// True: give up now. An empty function never asks to.
using StopRequest = std::function<bool()>;

inline bool StopRequested(const StopRequest& stop) {
    return stop && stop();
}

// Thrown by a step that gave up because its stop request said so.
class WorkStopped : public std::runtime_error {
public:
    WorkStopped() : std::runtime_error("stopped") {}
};

inline void ThrowIfStopRequested(const StopRequest& stop) {
    if (StopRequested(stop)) {
        throw WorkStopped();
    }
}

}  // namespace chromasift_cli
