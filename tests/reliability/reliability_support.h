#pragma once
// What the reliability suites share on top of the end-to-end helpers: the frame every suite
// renders (input, a centred alternative layer, controls), the reference output of one row, and
// the check that a session left nothing behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace reliability {

using e2e::Image;
using e2e::PixelFormat;
using e2e::SimulatedHost;
using host_sim::HostDialect;

// A frame of known pixels with a smaller alternative layer centred on it.
struct TestFrame {
    TestFrame(PixelFormat format, A_long width, A_long height)
        : input(e2e::KnownImage(format, width, height)),
          layer(e2e::KnownImage(format, width / 2, height / 2, 7)) {}

    // Both render paths centre the layer on a frame the size of the input.
    e2e::SelectionSource LayerPlacement() const {
        return {&layer, (input.Width() - layer.Width()) / 2, (input.Height() - layer.Height()) / 2};
    }

    Image input;
    Image layer;
};

// The reference value of output pixel (x, y) of a full-frame render of `frame`: the footage is the
// input's pixel, the selection comes from `source` (the input itself when its image is the input).
inline host_sim::Rgba ReferencePixel(const reference::Controls& controls, const TestFrame& frame,
                                     const e2e::SelectionSource& source,
                                     host_sim::ChannelDepth depth, A_long x, A_long y) {
    const Image& input = frame.input;
    const bool has_footage = x < input.Width() && y < input.Height();
    const host_sim::Rgba footage = has_footage ? input.GetPixel(x, y) : host_sim::Rgba{};
    const A_long sx = x - source.offset_x;
    const A_long sy = y - source.offset_y;
    const bool covered =
        sx >= 0 && sy >= 0 && sx < source.image->Width() && sy < source.image->Height();
    const host_sim::Rgba selection = covered ? source.image->GetPixel(sx, sy) : host_sim::Rgba{};
    return reference::Output(controls, depth, has_footage ? &footage : nullptr,
                             covered ? &selection : nullptr);
}

// How far a render got with one row of the output.
enum class RowState { kUntouched, kReference, kOther };

inline const char* RowStateName(RowState state) {
    switch (state) {
        case RowState::kUntouched:
            return "untouched";
        case RowState::kReference:
            return "as the reference";
        case RowState::kOther:
            return "neither untouched nor as the reference";
    }
    return "?";
}

inline RowState StateOfRow(const Image& output, A_long y, const reference::Controls& controls,
                           const TestFrame& frame, const e2e::SelectionSource& source) {
    bool untouched = true;
    bool reference = true;
    for (A_long x = 0; x < output.Width(); ++x) {
        untouched = untouched && output.IsSentinel(x, y);
        reference = reference && host_sim::SameValues(output.GetPixel(x, y),
                                                      ReferencePixel(controls, frame, source,
                                                                     output.Format().depth, x, y));
    }
    // A row whose reference happens to look like the sentinel counts as written.
    return reference ? RowState::kReference : (untouched ? RowState::kUntouched : RowState::kOther);
}

inline std::vector<RowState> RowStates(const Image& output, const reference::Controls& controls,
                                       const TestFrame& frame, const e2e::SelectionSource& source) {
    std::vector<RowState> states;
    for (A_long y = 0; y < output.Height(); ++y) {
        states.push_back(StateOfRow(output, y, controls, frame, source));
    }
    return states;
}

// Nothing checked out, locked, allocated or acquired after the frame and over the session, and
// no callback misused.
inline void ExpectNothingLeftBehind(const SimulatedHost& host, const host_sim::FrameResult& frame) {
    EXPECT_TRUE(frame.account.IsClean()) << frame.account.Describe();
    const host_sim::Account session = host.SessionAccount();
    EXPECT_TRUE(session.IsClean()) << session.Describe();
    EXPECT_EQ(frame.foreign_thread_progress_calls, 0);
}

}  // namespace reliability
