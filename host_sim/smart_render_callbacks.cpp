/*
 * Answers the layer and output callbacks an effect makes during smart rendering. A checkout in the
 * pre-render works out which part of a layer is available and stores it under the effect's
 * checkout id; the render then borrows a world for that part by the same id and hands it back, and
 * borrows the output separately. All of them find their CallContext through effect_ref and change
 * its checkouts and lent worlds under its lock. Injected faults can replace an answer, and misuse
 * such as an unknown id is booked in the ledger.
 */
#include "host_sim/smart_render_callbacks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "host_sim/call_context.h"
#include "host_sim/forbidden_slot.h"
#include "host_sim/host_session.h"

namespace host_sim {

namespace {

// Right and bottom are exclusive, so a rectangle from 5 to 5 is empty, and so is an inverted one.
bool IsEmpty(const PF_LRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// The first check that fails decides the answer: null arguments, a fault for the callback, a fault
// for the checkout id, an index that is no layer, then a repeated id. Once the context is found,
// each of these outcomes goes through record, so refused checkouts appear in the report as well.
PF_Err CheckoutLayer(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_id,
                     const PF_RenderRequest* request, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_CheckoutResult* result) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "checkout_layer");
        // Without a context there is no report or ledger to write to here, so the call is just
        // refused.
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // Filled before the arguments are checked; a null request is reported as a zeroed one.
        LayerCheckoutCall call{
            index,       checkout_id, request != nullptr ? *request : PF_RenderRequest{},
            what_time,   time_step,   time_scale,
            PF_Err_NONE, {}};
        const std::optional<PF_Err> failing = context->NoteCallback(HostCallback::kCheckoutLayer);
        platform::CriticalSectionLock hold(context->lock);
        const auto record = [&](PF_Err code) {
            call.result = code;
            context->report.layer_checkouts.push_back(call);
            return code;
        };
        // Comes before the injected faults, so a null argument is booked even when the callback
        // was going to fail anyway.
        if (request == nullptr || result == nullptr) {
            context->ledger->AddViolation("checkout_layer with a null request or result");
            return record(PF_Err_BAD_CALLBACK_PARAM);
        }
        if (failing.has_value()) {
            return record(*failing);
        }
        const auto& faults = context->session.faults.pre_render_checkout;
        if (auto fault = faults.find(checkout_id); fault != faults.end()) {
            return record(fault->second);
        }
        const ParameterStore& store = context->values.Store();
        const Image* image = nullptr;
        if (index == 0) {
            // Index 0 is the input. It may be null when the frame has none, which is no error: the
            // answer is then an empty rectangle.
            image = context->input;
        } else if (index > 0 && index <= store.Count() &&
                   store.Definition(index).param_type == PF_Param_LAYER) {
            image = context->LayerImage(index);
        } else {
            context->ledger->AddViolation("checkout_layer of index " + std::to_string(index) +
                                          ", which is not a layer");
            return record(PF_Err_BAD_CALLBACK_PARAM);
        }
        // Only successful checkouts enter this map, so an id whose checkout was refused may be
        // used again.
        if (context->pre_render_checkouts.count(checkout_id) != 0) {
            context->ledger->AddViolation("checkout_layer under checkout id " +
                                          std::to_string(checkout_id) + " a second time");
            return record(PF_Err_BAD_CALLBACK_PARAM);
        }
        PF_CheckoutResult answer{};
        std::memset(answer.reservedB, kUnreadByte, sizeof answer.reservedB);
        std::memset(answer.reserved, kUnreadByte, sizeof answer.reserved);
        answer.max_result_rect = image != nullptr ? image->Extent() : PF_LRect{};
        if (IsEmpty(answer.max_result_rect)) {
            answer.max_result_rect = PF_LRect{};
        }
        // A request for (10, 10) to (200, 120) on a layer covering (0, 0) to (100, 80) yields (10,
        // 10) to (100, 80). With no overlap the result is all zeros.
        answer.result_rect = Intersect(request->rect, answer.max_result_rect);
        // With no image the ratio is 1/1 rather than 0/0, so an effect that divides by the
        // denominator still can.
        answer.par = image != nullptr ? image->PixelAspectRatio() : PF_RationalScale{1, 1};
        answer.ref_width = image != nullptr ? image->Width() : 0;
        answer.ref_height = image != nullptr ? image->Height() : 0;
        *result = answer;
        call.answer = answer;
        // Only the image pointer and the rectangle are kept; the world is made when the render
        // asks for the pixels.
        context->pre_render_checkouts[checkout_id] =
            PreRenderCheckout{index, image, answer.result_rect};
        return record(PF_Err_NONE);
    });
}

// The caller's pointer is cleared before anything can fail, so every later return without a world
// leaves it null.
PF_Err CheckoutLayerPixels(PF_ProgPtr effect_ref, A_long checkout_id, PF_EffectWorld** pixels) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "checkout_layer_pixels");
        if (context == nullptr || pixels == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        *pixels = nullptr;
        const std::optional<PF_Err> failing =
            context->NoteCallback(HostCallback::kCheckoutLayerPixels);
        platform::CriticalSectionLock hold(context->lock);
        // Noted before the faults and checks, so the report lists failed attempts too.
        context->report.pixel_checkouts.push_back(checkout_id);
        if (failing.has_value()) {
            return *failing;
        }
        const HostFaults& faults = context->session.faults;
        if (auto fault = faults.render_checkout.find(checkout_id);
            fault != faults.render_checkout.end()) {
            return fault->second;
        }
        auto checkout = context->pre_render_checkouts.find(checkout_id);
        if (checkout == context->pre_render_checkouts.end()) {
            context->ledger->AddViolation("checkout_layer_pixels of checkout id " +
                                          std::to_string(checkout_id) +
                                          ", which the pre-render did not check out");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        const PreRenderCheckout& what = checkout->second;
        // Having no pixels is a success with a null world, which the effect has to handle. The id
        // is not marked as out, so checking it in afterwards is a violation.
        if (faults.no_world.count(checkout_id) != 0 || what.image == nullptr ||
            IsEmpty(what.result_rect)) {
            return PF_Err_NONE;
        }
        // The lookup creates a null entry on first use. Later checkouts of the id get the same
        // world, also after a checkin. The world is added without writable spans, so the effect
        // may not change the structure itself.
        PF_LayerDef*& world = context->lent_worlds[checkout_id];
        if (world == nullptr) {
            world = &context->records.Add("the world of checkout id " + std::to_string(checkout_id),
                                          what.image->SubLayer(what.result_rect));
        }
        // A set holds the id once, so two checkouts of one id are settled by a single checkin, and
        // a second checkin is a violation.
        context->pixels_out.insert(checkout_id);
        *pixels = world;
        return PF_Err_NONE;
    });
}

PF_Err CheckinLayerPixels(PF_ProgPtr effect_ref, A_long checkout_id) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "checkin_layer_pixels");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        const std::optional<PF_Err> failing =
            context->NoteCallback(HostCallback::kCheckinLayerPixels);
        platform::CriticalSectionLock hold(context->lock);
        // The id is taken out before the fault is applied, so a checkin made to fail still counts
        // as handed back.
        if (context->pixels_out.erase(checkout_id) == 0) {
            context->ledger->AddViolation("checkin_layer_pixels of checkout id " +
                                          std::to_string(checkout_id) +
                                          ", which is not checked out");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        return failing.value_or(PF_Err_NONE);
    });
}

PF_Err CheckoutOutput(PF_ProgPtr effect_ref, PF_EffectWorld** output) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "checkout_output");
        if (context == nullptr || output == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kCheckoutOutput)) {
            *output = nullptr;
            return *failing;
        }
        if (context->output == nullptr) {
            *output = nullptr;
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // The output is lent for what the pre-render said it produces, not the whole image.
        platform::CriticalSectionLock hold(context->lock);
        // Made once per context and then reused, so output_rect has to be final before the first
        // checkout.
        if (context->lent_output == nullptr) {
            // A result rectangle of (-10, 0) to (50, 40) on an output covering (0, 0) to (100,
            // 100) lends (0, 0) to (50, 40), so the world never reaches past the image.
            const PF_LRect rect = Intersect(context->output_rect, context->output->Extent());
            context->lent_output =
                &context->records.Add("the output world", context->output->SubLayer(rect));
        }
        *output = context->lent_output;
        return PF_Err_NONE;
    });
}

}  // namespace

PF_LRect Intersect(const PF_LRect& a, const PF_LRect& b) {
    const PF_LRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
    // Disjoint inputs give inverted edges, for example left 20 and right 10; these become all
    // zeros, so callers see one form of empty.
    return IsEmpty(r) ? PF_LRect{} : r;
}

PF_PreRenderCallbacks PreRenderCallbacks() {
    PF_PreRenderCallbacks callbacks{};
    callbacks.checkout_layer = CheckoutLayer;
    // Filled through ForbiddenSlot instead of staying null as the initialization above left it.
    callbacks.GuidMixInPtr = ForbiddenSlot<"GuidMixInPtr">(callbacks.GuidMixInPtr);
    return callbacks;
}

PF_SmartRenderCallbacks SmartRenderCallbacks() {
    // The order must match the structure's members; the three signatures differ, so a swap would
    // not compile.
    return PF_SmartRenderCallbacks{CheckoutLayerPixels, CheckinLayerPixels, CheckoutOutput};
}

}  // namespace host_sim
