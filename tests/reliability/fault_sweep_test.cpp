// Every host callback a frame makes, made to fail once. A clean frame is rendered first and its
// callbacks listed, so the sweep follows whatever the code calls; then each of those calls, in
// turn, is the one that fails. The host must get the code that fits the failure, the output must
// be complete or stop at a row boundary, and nothing may be left behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host_sim/host_callback.h"
#include "reliability_support.h"

namespace reliability {
namespace {

using host_sim::CallbackCall;
using host_sim::HostCallback;

// An error code no host uses, so that its arrival at the host shows where it came from.
constexpr PF_Err kRefusal = 0x5A5A;

struct SweepCase {
    const char* name;
    HostDialect dialect;
    PixelFormat format;
};

// Each dialect, with the 8-bit format of its channel order, and the deeper formats whose
// render depends on the host naming the format.
const SweepCase kSweepCases[] = {
    {"AfterEffects_ARGB8", HostDialect::kAfterEffects, host_sim::kARGB8},
    {"AfterEffects_ARGBFloat", HostDialect::kAfterEffects, host_sim::kARGBFloat},
    {"PremierePro_BGRA8", HostDialect::kPremierePro, host_sim::kBGRA8},
    {"PremierePro_BGRA16", HostDialect::kPremierePro, host_sim::kBGRA16},
    {"NoSmartRender_ARGB8", HostDialect::kNoSmartRender, host_sim::kARGB8},
    {"NoSmartRender_ARGB16", HostDialect::kNoSmartRender, host_sim::kARGB16},
};

// One call of a clean frame: the callback, which call of its kind it was, and for a parameter
// checkout the parameter asked for.
struct FaultPoint {
    CallbackCall call;
    int nth = 0;
    PF_ParamIndex param_index = -1;
};

std::string Describe(const FaultPoint& point) {
    return std::string(host_sim::HostCallbackName(point.call.callback)) + " call " +
           std::to_string(point.nth) + " (command " + std::to_string(point.call.command) + ")";
}

std::vector<FaultPoint> FaultPoints(const host_sim::FrameResult& clean) {
    std::vector<FaultPoint> points;
    std::map<HostCallback, int> seen;
    for (const CallbackCall& call : clean.callbacks) {
        FaultPoint point{call, ++seen[call.callback]};
        if (call.callback == HostCallback::kCheckoutParam) {
            point.param_index = clean.param_checkouts.at(std::size_t(point.nth - 1)).index;
        }
        if (host_sim::HostCallbackCanFail(call.callback)) {
            points.push_back(point);
        }
    }
    return points;
}

// The controls as the effect reads them when the checkout of one parameter fails: that value 0.
reference::Controls WithValueZero(reference::Controls controls, const std::string& name) {
    if (name == "show") {
        controls.selection_only = false;
        return controls;
    }
    for (auto [channel, c] :
         {std::pair{"hue", &controls.hue}, std::pair{"saturation", &controls.saturation},
          std::pair{"lightness", &controls.lightness}}) {
        const std::string prefix = std::string(channel) + " ";
        if (name == prefix + "start") {
            c->start = 0;
        } else if (name == prefix + "end") {
            c->end = 0;
        } else if (name == prefix + "climax") {
            c->climax = 0;
        } else if (name == prefix + "soften") {
            c->soften = 0;
        } else if (name == prefix + "offset") {
            c->offset_degrees = 0;
        } else {
            continue;
        }
        return controls;
    }
    ADD_FAILURE() << "the frame checked out \"" << name << "\", which renders nothing";
    return controls;
}

// What the host receives and how far the output gets.
struct Expectation {
    PF_Err result = PF_Err_NONE;
    int rows_written = 0;  // rows as the reference, from the top; the rest untouched
    reference::Controls controls;
};

Expectation Expected(const FaultPoint& point, const SimulatedHost& host, A_long height,
                     const reference::Controls& controls) {
    const Expectation untouched{kRefusal, 0, controls};
    const Expectation complete{PF_Err_NONE, int(height), controls};
    switch (point.call.callback) {
        // Refused checkouts end the frame with the host's own error, before any row.
        case HostCallback::kCheckoutLayer:
        case HostCallback::kCheckoutLayerPixels:
        case HostCallback::kCheckoutOutput:
        case HostCallback::kGetPixelFormat:
            return untouched;
        // The handle carrying the layer's placement from pre-render to render.
        case HostCallback::kNewHandle:
        case HostCallback::kLockHandle:
            return {PF_Err_OUT_OF_MEMORY, 0, controls};
        case HostCallback::kAcquireSuite:
            return {PF_Err_BAD_CALLBACK_PARAM, 0, controls};
        case HostCallback::kProgress:
            // One host thread renders the rows in order and reports after each.
            return {kRefusal, point.nth, controls};
        case HostCallback::kCheckoutParam: {
            // The input taken again at another time, or a layer parameter: no render without it.
            if (point.param_index == 0 ||
                host.Parameters().Definition(point.param_index).param_type == PF_Param_LAYER) {
                return untouched;
            }
            // A value the host will not give reads as 0.
            return {PF_Err_NONE, int(height),
                    WithValueZero(controls, host.Parameters().Name(point.param_index))};
        }
        // Check-ins and releases the host answers with an error, and a thread count it does
        // not give, change nothing of the frame.
        case HostCallback::kCheckinParam:
        case HostCallback::kReleaseSuite:
        case HostCallback::kIterateGeneric:
            return complete;
        default:
            ADD_FAILURE() << "no expectation for a failing " << Describe(point)
                          << ": say what the host should receive";
            return complete;
    }
}

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, EveryCallbackOfAFrameFailsOnceAndTheFrameEndsSoundly) {
    const SweepCase& c = GetParam();
    constexpr A_long kWidth = 8;
    constexpr A_long kHeight = 6;
    const TestFrame frame(c.format, kWidth, kHeight);
    const reference::Controls controls = e2e::Band();

    host_sim::HostConfig config;
    config.host_threads = 1;
    SimulatedHost host = e2e::LoadedHost(c.dialect, config);
    e2e::SetControls(host.Values(), controls);

    Image clean_output = e2e::SentinelImage(c.format, kWidth, kHeight);
    const host_sim::FrameResult clean =
        host.RenderFrame(e2e::WithLayer(frame.input, clean_output, &frame.layer));
    ASSERT_EQ(clean.result, PF_Err_NONE);
    EXPECT_EQ(e2e::CountMismatches(controls, frame.input, clean_output, frame.LayerPlacement()), 0);
    ExpectNothingLeftBehind(host, clean);

    const std::vector<FaultPoint> points = FaultPoints(clean);
    ASSERT_FALSE(points.empty());
    for (const FaultPoint& point : points) {
        SCOPED_TRACE(Describe(point));
        host.Faults().fail_callback =
            host_sim::CallbackFault{point.call.callback, point.nth, kRefusal};
        Image output = e2e::SentinelImage(c.format, kWidth, kHeight);
        const host_sim::FrameResult failed =
            host.RenderFrame(e2e::WithLayer(frame.input, output, &frame.layer));
        host.Faults().fail_callback.reset();

        const Expectation expected = Expected(point, host, kHeight, controls);
        EXPECT_EQ(failed.result, expected.result);
        const std::vector<RowState> rows =
            RowStates(output, expected.controls, frame, frame.LayerPlacement());
        for (A_long y = 0; y < kHeight; ++y) {
            const RowState wanted =
                y < expected.rows_written ? RowState::kReference : RowState::kUntouched;
            EXPECT_EQ(rows[std::size_t(y)], wanted)
                << "row " << y << " is " << RowStateName(rows[std::size_t(y)]) << ", not "
                << RowStateName(wanted);
        }
        EXPECT_TRUE(output.PaddingIntact());
        ExpectNothingLeftBehind(host, failed);
    }
    std::printf("%s: swept %zu fault points of a %zu-callback frame\n", c.name, points.size(),
                clean.callbacks.size());
}

INSTANTIATE_TEST_SUITE_P(EachDialect, FaultSweep, ::testing::ValuesIn(kSweepCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             return std::string(info.param.name);
                         });

// With workers the cancel of any progress report still stops the frame at row boundaries: every
// row is complete or untouched, and only the host's thread ever reports.
TEST(FaultSweepWithWorkers, AProgressFailureAtAnyReportLeavesWholeRows) {
    constexpr A_long kWidth = 16;
    constexpr A_long kHeight = 24;
    for (HostDialect dialect : {HostDialect::kAfterEffects, HostDialect::kPremierePro}) {
        SCOPED_TRACE(host_sim::DialectName(dialect));
        const PixelFormat format =
            dialect == HostDialect::kPremierePro ? host_sim::kBGRA16 : host_sim::kARGB16;
        const TestFrame frame(format, kWidth, kHeight);
        host_sim::HostConfig config;
        config.host_threads = 4;
        SimulatedHost host = e2e::LoadedHost(dialect, config);
        e2e::SetControls(host.Values(), e2e::Band());
        for (int n = 1; n <= kHeight; ++n) {
            SCOPED_TRACE("progress call " + std::to_string(n));
            host.Faults().fail_callback =
                host_sim::CallbackFault{HostCallback::kProgress, n, kRefusal};
            Image output = e2e::SentinelImage(format, kWidth, kHeight);
            const host_sim::FrameResult failed =
                host.RenderFrame(e2e::WithLayer(frame.input, output, &frame.layer));
            // The host's thread may have rendered fewer than n rows: then nothing failed.
            EXPECT_EQ(failed.result, failed.progress_calls >= n ? kRefusal : PF_Err_NONE);
            int written = 0;
            for (RowState row : RowStates(output, e2e::Band(), frame, frame.LayerPlacement())) {
                EXPECT_NE(row, RowState::kOther);
                written += row == RowState::kReference ? 1 : 0;
            }
            if (failed.result == PF_Err_NONE) {
                EXPECT_EQ(written, kHeight);
            }
            ExpectNothingLeftBehind(host, failed);
        }
    }
}

}  // namespace
}  // namespace reliability
