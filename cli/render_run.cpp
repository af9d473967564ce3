/*
 * Runs the frames of a plan through the pipeline on a ring of reusable slots, one for each frame
 * in flight. The produce step fills slot index % in_flight with a frame's files, pixels and
 * render, and the finish step hands that slot to the Committer, which writes it out and counts it.
 * This relies on the pipeline not producing index + in_flight before index was finished or
 * discarded. However the run ends, the Committer is closed before the result is reported.
 */
#include "cli/render_run.h"

#include <cstdio>
#include <vector>

#include "cli/cli_error.h"
#include "cli/frame_pipeline.h"
#include "cli/progress_bar.h"
#include "platform/interrupt_signals.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

namespace chromasift_cli {

namespace {

bool InterruptRequested() {
    return platform::InterruptExitStatus() != 0;
}

std::string Frames(long count) {
    return std::to_string(count) + (count == 1 ? " frame" : " frames");
}

// Moves finished frames to their destinations and keeps the totals. The totals are plain integers
// without a lock, so commits must not overlap. The progress bar is shown only for inputs other
// than a single image, when not quiet and on a terminal.
class Committer {
public:
    explicit Committer(RenderRun& run)
        : run_(run),
          progress_(stderr, long(run.plan.FrameCount()),
                    run.plan.Kind() != InputKind::kImage && !run.quiet &&
                        platform::StandardErrorIsTerminal()) {}

    void Commit(RenderedFrame& frame) {
        // Comes before any writing, so that a clash throws while this frame's files are still
        // uncommitted.
        if (run_.overlap) {
            if (frame.output != nullptr) {
                run_.overlap->AddWrite(frame.paths.output, "-o of " + frame.paths.label);
            }
            if (frame.review != nullptr) {
                run_.overlap->AddWrite(frame.paths.review, "--review of " + frame.paths.label);
            }
        }
        if (!frame.raw_output.empty()) {
            const platform::StreamTransfer written = platform::WriteStandardOutput(
                frame.raw_output.data(), frame.raw_output.size(), InterruptRequested);
            // A signal during the write ends as WorkStopped, which keeps it apart from a real
            // write error. Either way the frame's files below are not committed.
            if (written.stopped) {
                throw WorkStopped();
            }
            if (!written.error.empty()) {
                throw CliError("cannot write " + frame.paths.label +
                               " to standard output: " + written.error);
            }
        }
        bool wrote = !frame.raw_output.empty();
        for (AtomicOutput* file : {frame.output.get(), frame.review.get()}) {
            if (file == nullptr) {
                continue;
            }
            if (!run_.settings.no_clobber) {
                file->Commit();
                wrote = true;
            } else if (file->CommitUnlessPresent()) {
                wrote = true;
            }
        }
        // One written output is enough to count as rendered: with no_clobber, an existing image
        // and a new review sheet make a rendered frame. Only a frame that wrote nothing at all is
        // skipped.
        ++(wrote ? rendered_ : skipped_frames_);
        for (const std::string& leftover : frame.leftovers) {
            if (!run_.quiet) {
                progress_.Finish();
                std::fprintf(stderr, "chromasift: warning: %s: the effect left behind: %s\n",
                             frame.paths.label.c_str(), leftover.c_str());
            }
        }
        progress_.Update(rendered_ + skipped_frames_);
    }

    // summary: the closing line (not after a failure, whose message closes the run).
    void Close(bool summary) {
        progress_.Finish();
        if (run_.quiet || !summary) {
            return;
        }
        std::string line = "chromasift: rendered " + Frames(rendered_) + " (" + run_.description +
                           ") into " + run_.destination;
        if (skipped_frames_ > 0) {
            line += "; skipped " + Frames(skipped_frames_) + " whose files exist (-n)";
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    long Done() const { return rendered_ + skipped_frames_; }

private:
    RenderRun& run_;
    ProgressBar progress_;
    long rendered_ = 0;
    long skipped_frames_ = 0;
};

}  // namespace

// frames_in_flight must be at least 1, because slot numbers are taken modulo it.
void RunRender(RenderRun& run) {
    const std::size_t in_flight = run.frames_in_flight;
    std::vector<RenderedFrame> slots(in_flight);
    Committer committer(run);

    FramePipelineSteps steps;
    steps.produce = [&](std::size_t index, const StopRequest& stop) {
        // Returning false ends the run: here when the known frames are used up, below when the
        // source has no more.
        if (run.plan.FramesKnown() && index >= run.plan.FrameCount()) {
            return false;
        }
        RenderedFrame& frame = slots[index % in_flight];
        frame.Reset();
        // When Prepare returns false the frame needs no reading or rendering and goes on to be
        // committed as it is. A pipe is read regardless, because its bytes must be consumed to
        // reach the next frame.
        if (!run.renderer.Prepare(run.plan.Frame(index), frame) &&
            run.plan.Kind() != InputKind::kPipe) {
            return true;
        }
        if (!run.source.Read(index, run.settings.format, stop, frame.input, frame.pixels)) {
            return false;
        }
        // Tested after the read, so a pipe that ends after exactly one frame is accepted; only a
        // second frame that really arrives is an error.
        if (run.plan.Kind() == InputKind::kPipe && index > 0 && run.plan.SingleFrameOutputs()) {
            throw CliError(
                "standard input brings more than one frame, but -o and --review name "
                "one file each: give them a frame pattern (####), or -o -");
        }
        run.renderer.Render(stop, frame);
        return true;
    };
    steps.finish = [&](std::size_t index) {
        RenderedFrame& frame = slots[index % in_flight];
        committer.Commit(frame);
        frame.Reset();
        // A slot no later frame takes gives its memory back while the last frames run, rather
        // than all at the end.
        if (run.plan.FramesKnown() && index + in_flight >= run.plan.FrameCount()) {
            // With 10 frames and 4 slots, frames 6 to 9 release theirs; the slot of frame 5 is
            // still needed by frame 9.
            frame = RenderedFrame{};
        }
    };
    // A discarded frame is reset without passing the Committer, so it is neither written nor
    // counted.
    steps.discard = [&](std::size_t index) { slots[index % in_flight].Reset(); };
    steps.interrupted = InterruptRequested;

    PipelineEnd end = PipelineEnd::kComplete;
    try {
        end = RunFramePipeline(in_flight, steps);
    } catch (...) {
        // Ends the progress bar before the error travels on, and leaves out the closing line.
        committer.Close(false);
        throw;
    }
    if (end == PipelineEnd::kInterrupted) {
        committer.Close(false);
        // Skipped frames are part of the count given here. A pipe has no total to name.
        const std::string total =
            run.plan.FramesKnown() ? " of " + std::to_string(run.plan.FrameCount()) : "";
        throw Interrupted("interrupted by " + std::string(platform::InterruptSignalName()) +
                              " after " + Frames(committer.Done()) + total +
                              "; the finished frames are kept, nothing half-written is left",
                          platform::InterruptExitStatus());
    }
    committer.Close(true);
}

}  // namespace chromasift_cli
