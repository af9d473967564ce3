/*
 * Renders one decoded case through the effect in a simulated host and compares the outcome with
 * the model. CheckFrame copies the images, sets the host up, applies controls and faults, renders,
 * and then checks in turn what was left behind, which memory was written, the result code and the
 * output rows. Throughout, an empty string means that the check passed, and the first failure ends
 * the checks. FuzzOneFrame adds the description of the case to a failure and turns standard
 * exceptions into failures as well.
 */
#include "fuzz_frame.h"

#include <exception>
#include <sstream>
#include <vector>

#include "fuzz_case.h"
#include "fuzz_model.h"
#include "host_ae/ae_interface.h"
#include "host_sim/simulated_host.h"

// The effect's entry point, linked into this program.
extern "C" PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                 PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace fuzz {

namespace {

using host_sim::Image;

// The layer parameter's name serves twice in CheckFrame, as the key of the requested layer and to
// look up the index whose world is withheld, so both must use the same string.
constexpr const char* kLayerName = "alternative selection layer";

// Parameters are addressed by name, such as "hue start", so these strings must match the names the
// effect registers. Popup entries count from 1, and entry 2 is the selection alone.
void SetControls(host_sim::ParameterValues& values, const reference::Controls& controls) {
    values.SetPopup("show", controls.selection_only ? 2 : 1);
    for (const auto& [name, c] :
         {std::pair{"hue", &controls.hue}, std::pair{"saturation", &controls.saturation},
          std::pair{"lightness", &controls.lightness}}) {
        const std::string prefix = std::string(name) + " ";
        values.SetFloat(prefix + "start", c->start);
        values.SetFloat(prefix + "end", c->end);
        values.SetFloat(prefix + "climax", c->climax);
        values.SetFloat(prefix + "soften", c->soften);
        values.SetAngleDegrees(prefix + "offset", c->offset_degrees);
    }
}

// Covers the pixels only and leaves the row padding out. A row without memory gives an empty
// vector, so two such rows compare equal.
std::vector<unsigned char> RowBytes(const Image& image, A_long y) {
    const unsigned char* row = image.Row(y);
    const std::size_t bytes = std::size_t(image.Width()) * host_sim::BytesPerPixel(image.Format());
    return row == nullptr ? std::vector<unsigned char>{}
                          : std::vector<unsigned char>(row, row + bytes);
}

// Compares bytes rather than values, so an unchanged NaN counts as equal and a 0.0 turned into
// -0.0 as a change. The padding is checked on the first image only, so that has to be the one the
// host was lent.
bool SameImage(const Image& a, const Image& b) {
    for (A_long y = 0; y < a.Height(); ++y) {
        if (RowBytes(a, y) != RowBytes(b, y)) {
            return false;
        }
    }
    return a.PaddingIntact();
}

std::string Show(const host_sim::Rgba& p) {
    std::ostringstream text;
    text.precision(17);
    text << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
    return text.str();
}

// The third state covers rows that are partly written or hold wrong values.
enum class Row { kUntouched, kReference, kOther };

// Holds references to the case, the images, the model and the untouched output, which must all
// outlive it.
class Checker {
public:
    Checker(const FuzzCase& fuzz_case, const FuzzImages& images, const FrameModel& model,
            const Image& pristine_output)
        : case_(fuzz_case), images_(images), model_(model), pristine_(pristine_output) {}

    Row StateOfRow(A_long y) {
        const Image& output = images_.output;
        // The reference is tried first, so when the model renders, a row that matches both it and
        // the sentinel counts as rendered. That includes a row wholly outside the lent area, where
        // the reference is the old content. When the model does not render, the row can only be
        // untouched or other.
        if (model_.renders) {
            bool reference = true;
            const PF_LRect& lent = model_.output_lent;
            // Moves the output's row and column into the coordinates of the lent rectangle. With
            // an origin y of 5, row 2 lies at 7, and if the lent area starts at 6, that is row 1
            // of the model.
            const A_long ey = y + output.OriginY();
            for (A_long x = 0; x < output.Width() && reference; ++x) {
                const A_long ex = x + output.OriginX();
                const bool inside =
                    ex >= lent.left && ex < lent.right && ey >= lent.top && ey < lent.bottom;
                // Pixels outside the lent rectangle must still hold what they held before the
                // frame.
                const host_sim::Rgba want =
                    inside ? ExpectedPixel(model_, case_.controls, output.Format().depth,
                                           ex - lent.left, ey - lent.top)
                           : pristine_.GetPixel(x, y);
                const host_sim::Rgba got = output.GetPixel(x, y);
                reference = host_sim::SameValues(got, want);
                // Only the first mismatch over all rows checked so far is kept, for the failure
                // message.
                if (!reference && first_mismatch_.empty()) {
                    first_mismatch_ = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                      ") is " + Show(got) + ", the reference " + Show(want);
                }
            }
            if (reference) {
                return Row::kReference;
            }
        }
        return RowBytes(output, y) == RowBytes(pristine_, y) ? Row::kUntouched : Row::kOther;
    }

    const std::string& FirstMismatch() const { return first_mismatch_; }

private:
    const FuzzCase& case_;
    const FuzzImages& images_;
    const FrameModel& model_;
    const Image& pristine_;
    std::string first_mismatch_;
};

std::string CheckOutput(const FuzzCase& c, const FuzzImages& images, const FrameModel& model,
                        const Image& pristine, PF_Err result) {
    // DecodeFault sets fail_callback together with OpenFault::kCallback, so testing open_fault
    // first is what allows the optional to be dereferenced below.
    const host_sim::HostFaults& faults = c.faults;
    // A parameter the host will not give reads as 0: the frame renders with other controls.
    if (c.open_fault == OpenFault::kCallback && result == PF_Err_NONE &&
        faults.fail_callback->callback == host_sim::HostCallback::kCheckoutParam) {
        return "";
    }
    // Ended early by a fault the model cannot foresee: whole rows, or none, may be written.
    const bool stopped = c.open_fault != OpenFault::kNone && result != PF_Err_NONE;
    Checker checker(c, images, model, pristine);
    for (A_long y = 0; y < images.output.Height(); ++y) {
        const Row row = checker.StateOfRow(y);
        // A stopped frame may mix finished and untouched rows, but no row may be half done.
        // Otherwise every row must be in the one state the model predicts, also when an open fault
        // was injected and the frame still succeeded.
        const bool fine = stopped ? row != Row::kOther
                                  : row == (model.renders ? Row::kReference : Row::kUntouched);
        if (!fine) {
            return "output row " + std::to_string(y) +
                   (row == Row::kUntouched ? " is not written"
                                           : " is neither untouched nor the reference") +
                   (checker.FirstMismatch().empty() ? "" : ": " + checker.FirstMismatch());
        }
    }
    return "";
}

std::string CheckFrame(const FuzzCase& c) {
    FuzzImages images = MakeFuzzImages(c);
    // Taken before the host runs, because the later checks need the images as they were before the
    // frame.
    const std::optional<Image> input_before = images.input;
    const std::optional<Image> layer_before = images.layer;
    const Image pristine_output = images.output;

    host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(EntryPointFunc), c.config);
    const host_sim::CallResult setup = host.SetUp();
    // No fault has been injected yet at this point, so setup has to succeed and leave nothing
    // behind.
    if (setup.result != PF_Err_NONE || !setup.account.IsClean()) {
        return "setup failed with " + std::to_string(setup.result) + ": " +
               setup.account.Describe();
    }
    SetControls(host.Values(), c.controls);
    // Replaces the host's faults as a whole, so the layer's index must be inserted afterwards or
    // it would be lost.
    host.Faults() = c.faults;
    if (c.no_world_layer) {
        host.Faults().no_world.insert(host.Parameters().Require(kLayerName));
    }

    host_sim::FrameRequest request;
    // The request points into images, which therefore has to stay in place until the frame is
    // done; a null pointer stands for an absent input or layer.
    request.input = images.input ? &*images.input : nullptr;
    request.output = &images.output;
    request.layers[kLayerName] = images.layer ? &*images.layer : nullptr;
    request.output_request = c.output_request;
    request.bitdepth = c.bitdepth;
    const host_sim::FrameResult frame = host.RenderFrame(request);

    if (!frame.account.IsClean()) {
        return "left behind by the frame: " + frame.account.Describe();
    }
    const host_sim::Account session = host.SessionAccount();
    if (!session.IsClean()) {
        return "left behind in the session: " + session.Describe();
    }
    if (frame.foreign_thread_progress_calls != 0) {
        return "progress reported from a thread other than the host's";
    }
    // The copies hold a value exactly when the originals do, so testing the originals is enough
    // before dereferencing both.
    if ((images.input && !SameImage(*images.input, *input_before)) ||
        (images.layer && !SameImage(*images.layer, *layer_before))) {
        return "the input or the layer was written";
    }
    if (!images.output.PaddingIntact()) {
        return "the output was written beyond its rows";
    }
    // The images are handed to the model only after the input and layer have been shown to be
    // unchanged, so the reference comes from the pixels the effect was given.
    const FrameModel model = ModelFrame(c, images);
    // Without an open fault the result code must match exactly. With one, the code itself is not
    // compared, but success is still refused where the model expects an error.
    if (c.open_fault == OpenFault::kNone && frame.result != model.result) {
        return "the host received " + std::to_string(frame.result) + ", not " +
               std::to_string(model.result);
    }
    if (c.open_fault != OpenFault::kNone && frame.result == PF_Err_NONE &&
        model.result != PF_Err_NONE) {
        return "a failing frame reported success to the host";
    }
    return CheckOutput(c, images, model, pristine_output, frame.result);
}

}  // namespace

std::string FuzzOneFrame(const std::uint8_t* data, std::size_t size) {
    // Decoded outside the try block, because the case is still needed to describe the frame after
    // an exception.
    const FuzzCase fuzz_case = DecodeFuzzCase(data, size);
    std::string failure;
    try {
        failure = CheckFrame(fuzz_case);
    } catch (const std::exception& error) {
        failure = std::string("the test bed failed: ") + error.what();
    }
    return failure.empty() ? failure : failure + "\n  frame: " + DescribeFuzzCase(fuzz_case);
}

}  // namespace fuzz
