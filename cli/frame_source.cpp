/*
 * Hands a run's input frames to several threads at once, addressed by position in the run. Image
 * files are opened separately for each call, while a movie or standard input is one stream whose
 * readers queue on a turn counter. Such a read holds its turn through a scoped object that passes
 * it on when the scope ends, by return or by exception. Positions of a stream have to be asked for
 * from 0 upwards without gaps, since each reader waits for the one before it.
 */
#include "cli/frame_source.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "cli/cli_error.h"
#include "cli/image_file.h"
#include "cli/image_input.h"
#include "cli/movie_file.h"
#include "platform/standard_streams.h"

namespace chromasift_cli {

namespace {

// Turns in frame order: Take(i) waits until every frame before i has had its turn.
class FrameTurns {
public:
    // Meant for one call per index: once next_ has gone beyond index, the loop can end only
    // through a stop. A reader whose turn has already come goes through without asking stop.
    void Take(std::size_t index, const StopRequest& stop) {
        std::unique_lock lock(mutex_);
        while (next_ != index) {
            ThrowIfStopRequested(stop);
            // The stop request has no way to wake this wait: ask it now and then.
            changed_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
    // Frame index is through; the next may go (also when this one failed: its failure ends the
    // run, and the next one's reader is told to stop).
    void Pass(std::size_t index) {
        {
            std::lock_guard lock(mutex_);
            next_ = index + 1;
        }
        // The waiters want different indexes, so all are woken; waking a single one could pick a
        // thread whose turn it is not and leave the right one to its timeout.
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;
};

// Passes the turn on however the reading ends.
class TurnHeld {
public:
    // If Take throws, the object was never built and its destructor does not run, so a frame
    // stopped while waiting does not move next_ past readers still ahead of it.
    TurnHeld(FrameTurns& turns, std::size_t index, const StopRequest& stop)
        : turns_(turns), index_(index) {
        turns_.Take(index, stop);
    }
    ~TurnHeld() { turns_.Pass(index_); }
    TurnHeld(const TurnHeld&) = delete;
    TurnHeld& operator=(const TurnHeld&) = delete;

private:
    FrameTurns& turns_;
    std::size_t index_;
};

// Calls share nothing here but the plan, which is only read, so no lock is needed. The plan is
// held by reference and must outlive the source.
class ImageFiles : public FrameSource {
public:
    explicit ImageFiles(const RenderPlan& plan) : plan_(plan) {}

    bool Read(std::size_t index, host_sim::PixelFormat format, const StopRequest& stop,
              host_sim::Image& image, std::vector<unsigned char>& pixels) override {
        if (index >= plan_.FrameCount()) {
            return false;
        }
        ReadImageFileInto(plan_.Frame(index).input, format, stop, image, pixels);
        return true;
    }

private:
    const RenderPlan& plan_;
};

class Movie : public FrameSource {
public:
    Movie(const RenderPlan& plan, std::unique_ptr<MovieFile> movie)
        : plan_(plan), movie_(std::move(movie)) {}

    bool Read(std::size_t index, host_sim::PixelFormat format, const StopRequest& stop,
              host_sim::Image& image, std::vector<unsigned char>& pixels) override {
        if (index >= plan_.FrameCount()) {
            return false;
        }
        // The turn follows the position in the run, while the movie's own frame number comes from
        // the plan. Holding the turn through ReadFrame keeps two threads from using the one
        // MovieFile together.
        TurnHeld turn(turns_, index, stop);
        movie_->ReadFrame(plan_.Frame(index).frame, format, stop, image, pixels);
        return true;
    }

private:
    const RenderPlan& plan_;
    std::unique_ptr<MovieFile> movie_;
    FrameTurns turns_;
};

class Pipe : public FrameSource {
public:
    Pipe(RawPixelFormat format, RawFrameSize size) : format_(format), size_(size) {}

    bool Read(std::size_t index, host_sim::PixelFormat format, const StopRequest& stop,
              host_sim::Image& image, std::vector<unsigned char>& bytes) override {
        const std::size_t frame_bytes = RawFrameBytes(format_, size_);
        bytes.resize(frame_bytes);
        {
            // The inner scope gives the turn back once the bytes are in, so converting this frame
            // can overlap with reading the next. The buffer is the caller's own and needs no turn.
            TurnHeld turn(turns_, index, stop);
            if (ended_) {
                return false;
            }
            const platform::StreamTransfer read =
                platform::ReadStandardInput(bytes.data(), frame_bytes, stop);
            if (read.stopped) {
                throw WorkStopped();
            }
            const std::string frame = "frame " + std::to_string(index + 1);
            if (!read.error.empty()) {
                ended_ = true;
                throw CliError("cannot read " + frame + " from standard input: " + read.error);
            }
            // No bytes at a frame boundary is the regular end of the stream, except before the
            // first frame. ended_ makes later readers return false without touching the stream
            // again.
            if (read.bytes == 0) {
                ended_ = true;
                if (index == 0) {
                    throw CliError("standard input brought no frame (expected raw " + Describe() +
                                   ")");
                }
                return false;
            }
            // With frames of 32 bytes and 40 bytes on the pipe, frame 1 is whole and frame 2 gets
            // 8, so the message says the input ended 8 bytes into frame 2.
            if (read.bytes < frame_bytes) {
                ended_ = true;
                throw CliError("standard input ended " + std::to_string(read.bytes) +
                               " bytes into " + frame + ", which needs " +
                               std::to_string(frame_bytes) + " (raw " + Describe() +
                               "): check --size and --pix-fmt");
            }
        }
        // The working depth is the pipe's (the caller sees to it).
        ShapeImage(image, format, size_.width, size_.height,
                   "frame " + std::to_string(index + 1) + " of standard input");
        StoreRawFrame(bytes.data(), format_, image);
        return true;
    }

private:
    std::string Describe() const {
        return std::string(RawPixelFormatName(format_)) + " frames of " +
               std::to_string(size_.width) + "x" + std::to_string(size_.height);
    }

    RawPixelFormat format_;
    RawFrameSize size_;
    FrameTurns turns_;
    bool ended_ = false;  // under the turn
};

}  // namespace

std::unique_ptr<FrameSource> ImageFileFrames(const RenderPlan& plan) {
    return std::make_unique<ImageFiles>(plan);
}

std::unique_ptr<FrameSource> MovieFrames(const RenderPlan& plan, std::unique_ptr<MovieFile> movie) {
    return std::make_unique<Movie>(plan, std::move(movie));
}

std::unique_ptr<FrameSource> PipeFrames(RawPixelFormat format, RawFrameSize size) {
    return std::make_unique<Pipe>(format, size);
}

}  // namespace chromasift_cli
