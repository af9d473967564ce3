/*
 * Moves raw bytes through standard input and output in a loop that can be given up. Each round
 * first waits in WaitReady, which polls in short slices and asks stop() between them, then
 * transfers what the system will take. The StreamTransfer carries the count so far and the reason
 * for an early end, so bytes moved before a stop or an error are still reported.
 */
#include <errno.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

#include "platform/standard_streams.h"

namespace platform {

namespace {

// Bounds how long a stop request can go unnoticed while the stream is idle.
constexpr int kPollMilliseconds = 50;

// Waits until the stream is ready for events, stop() says so (false), or poll fails (false with
// error set). A hung-up or failed stream counts as ready: the transfer then reports it.
bool WaitReady(int fd, short events, const std::function<bool()>& stop, StreamTransfer& transfer) {
    for (;;) {
        // Asked before each poll, so a stop request wins even when the stream is ready. An empty
        // function means that the wait cannot be given up.
        if (stop && stop()) {
            transfer.stopped = true;
            return false;
        }
        pollfd request{fd, events, 0};
        const int ready = poll(&request, 1, kPollMilliseconds);
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            transfer.error = strerror(errno);
            return false;
        }
    }
}

bool Retry(int error) {
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

StreamTransfer ReadStandardInput(void* data, std::size_t size, const std::function<bool()>& stop) {
    StreamTransfer transfer;
    auto* bytes = static_cast<unsigned char*>(data);
    while (transfer.bytes < size) {
        if (!WaitReady(STDIN_FILENO, POLLIN, stop, transfer)) {
            return transfer;
        }
        const ssize_t got = read(STDIN_FILENO, bytes + transfer.bytes, size - transfer.bytes);
        // The end of the input: the caller sees fewer bytes than it asked for, with no error and
        // stopped false.
        if (got == 0) {
            return transfer;
        }
        if (got < 0) {
            if (Retry(errno)) {
                continue;
            }
            transfer.error = strerror(errno);
            return transfer;
        }
        // A short read is normal on a pipe: with size 10 and 4 bytes read, the next round asks for
        // 6 at offset 4.
        transfer.bytes += std::size_t(got);
    }
    return transfer;
}

StreamTransfer WriteStandardOutput(const void* data, std::size_t size,
                                   const std::function<bool()>& stop) {
    StreamTransfer transfer;
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (transfer.bytes < size) {
        if (!WaitReady(STDOUT_FILENO, POLLOUT, stop, transfer)) {
            return transfer;
        }
        const ssize_t put = write(STDOUT_FILENO, bytes + transfer.bytes, size - transfer.bytes);
        if (put < 0) {
            if (Retry(errno)) {
                continue;
            }
            // EPIPE can be seen here only while SIGPIPE is ignored or handled, as
            // CatchInterruptSignals arranges; by default the signal ends the process first.
            transfer.error = errno == EPIPE ? "the program reading it has closed the pipe"
                                            : std::string(strerror(errno));
            return transfer;
        }
        transfer.bytes += std::size_t(put);
    }
    return transfer;
}

bool StandardInputIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

bool StandardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace platform
