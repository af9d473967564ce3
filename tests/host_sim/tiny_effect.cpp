/*
 * A small effect that copies its input or fills its output, and that tests can make misbehave
 * through the switches in behaviour. Entry hands each command to its function. A smart render
 * takes two steps: SmartPreRender checks out the layers and stores the popup's value, then
 * SmartRender redeems the checkouts and draws. LegacyRender does it all in one command. Both kinds
 * of render run Chores for handles, suites and progress before Process writes the pixels. The
 * switches must not change between a pre-render and its render, which both read them.
 */
#include "tiny_effect.h"

#include <cstring>

#include "platform/threads.h"

namespace tiny {

// Read without a lock by the commands and by the release function, so it should be set before a
// render starts.
Behaviour behaviour;
// Goes up by one for every release of pre-render data and is not reset by the effect.
std::atomic<int> delete_calls{0};
// The format the latest Premiere render found its output to have, stored even when the render then
// refuses it.
std::atomic<PrPixelFormat> premiere_format{PrPixelFormat{}};

namespace {

// What the pre-render passes on to the render. It holds plain values only, so it can live in an
// object made with new or in the raw memory of a host handle.
struct PreRenderData {
    A_long show;
    PF_LRect input_rect;
};

// The basic suite of the latest pre-render, for a release function that misbehaves.
std::atomic<SPBasicSuite*> g_basic{nullptr};

// The host calls it outside any command: the data is the effect's own memory.
void DeletePreRenderData(void* data) {
    ++delete_calls;
    delete static_cast<PreRenderData*>(data);
    // The function receives nothing but the data pointer, so the suite comes from g_basic, which
    // the pre-render filled in.
    if (behaviour.release_calls_host) {
        const void* suite = nullptr;
        g_basic.load()->AcquireSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, &suite);
    }
}

// Registers the five parameters. The order of the calls fixes their indices, so it must agree with
// the index constants. The first failure is returned at once, with num_params not yet set.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_ParamDef def{};
    // The choice names live in a buffer that is overwritten after registration: the host must
    // have copied them.
    char choices[16];
    std::strcpy(choices, "copy|fill");
    def.param_type = PF_Param_POPUP;
    std::strcpy(def.name, kShow);
    def.u.pd.num_choices = 2;
    def.u.pd.dephault = 1;
    def.u.pd.value = 1;
    def.u.pd.u.namesptr = choices;
    def.uu.id = kShowIndex;
    PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    std::memset(choices, 'x', sizeof choices - 1);
    if (err != PF_Err_NONE) {
        return err;
    }

    // Starts from zero each time: the parameter kinds share a union, and values of the previous
    // kind would otherwise remain in it.
    def = PF_ParamDef{};
    def.param_type = PF_Param_FLOAT_SLIDER;
    std::strcpy(def.name, kGain);
    def.u.fs_d.value = 0.5;
    def.u.fs_d.dephault = 0.5f;
    def.u.fs_d.slider_max = 1.0f;
    def.u.fs_d.valid_max = 1.0f;
    def.uu.id = kGainIndex;
    if ((err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) != PF_Err_NONE) {
        return err;
    }

    def = PF_ParamDef{};
    def.param_type = PF_Param_ANGLE;
    std::strcpy(def.name, kTurn);
    // Angles are 16.16 fixed point, so 45 degrees is 45 * 65536 = 2949120.
    def.u.ad.value = def.u.ad.dephault = 45 * 65536;
    def.uu.id = kTurnIndex;
    if ((err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) != PF_Err_NONE) {
        return err;
    }

    def = PF_ParamDef{};
    def.param_type = PF_Param_LAYER;
    std::strcpy(def.name, kOtherLayer);
    def.u.ld.dephault = PF_LayerDefault_NONE;
    def.uu.id = kLayerIndex;
    if ((err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) != PF_Err_NONE) {
        return err;
    }

    def = PF_ParamDef{};
    def.param_type = PF_Param_CHECKBOX;
    std::strcpy(def.name, kFlag);
    def.u.bd.u.nameptr = "";
    def.uu.id = kFlagIndex;
    if ((err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) != PF_Err_NONE) {
        return err;
    }
    // The five parameters added above plus the input layer, which is parameter 0 and is not
    // registered by the effect.
    out_data->num_params = 6;
    return PF_Err_NONE;
}

// The current value of a parameter; 0 when the checkout fails.
A_long ReadValue(PF_InData* in_data, PF_ParamIndex index) {
    PF_ParamDef def{};
    if (in_data->inter.checkout_param(in_data->effect_ref, index, in_data->current_time,
                                      in_data->time_step, in_data->time_scale,
                                      &def) != PF_Err_NONE) {
        return 0;
    }
    // Only the popup and the checkbox can be read this way: any index other than kShowIndex is
    // taken as a checkbox, so a slider's or angle's value would be misread from the union.
    const A_long value = index == kShowIndex ? def.u.pd.value : def.u.bd.value;
    // The value was copied out first, because the definition is given back here. With the switch
    // off, the checkout stays open for the host to notice.
    if (behaviour.check_in_params) {
        in_data->inter.checkin_param(in_data->effect_ref, &def);
    }
    return value;
}

A_long ReadShow(PF_InData* in_data) {
    return ReadValue(in_data, kShowIndex);
}

PF_Err GlobalSetup(PF_InData* in_data, PF_OutData* out_data) {
    out_data->my_version = 0x00080E00;
    out_data->out_flags = PF_OutFlag_DEEP_COLOR_AWARE;
    // Smart render is announced from version 12.5 on: 12.4 fails both halves, 12.5 passes the
    // second and 13.0 the first. An older host is left with PF_Cmd_RENDER.
    if (in_data->version.major > 12 ||
        (in_data->version.major == 12 && in_data->version.minor >= 5)) {
        out_data->out_flags2 = PF_OutFlag2_SUPPORTS_SMART_RENDER;
    }
    if (in_data->appl_id == PF_ApplId_PREMIERE) {
        const void* suite = nullptr;
        if (in_data->pica_basicP->AcquireSuite(kPFPixelFormatSuite, kPFPixelFormatSuiteVersion1,
                                               &suite) != 0) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        auto* formats = static_cast<const PF_PixelFormatSuite1*>(suite);
        // Cleared before adding, so that the list holds exactly the two formats that follow.
        formats->ClearSupportedPixelFormats(in_data->effect_ref);
        formats->AddSupportedPixelFormat(in_data->effect_ref, PrPixelFormat_BGRA_4444_8u);
        formats->AddSupportedPixelFormat(in_data->effect_ref, PrPixelFormat_BGRA_4444_16u);
        in_data->pica_basicP->ReleaseSuite(kPFPixelFormatSuite, kPFPixelFormatSuiteVersion1);
    }
    return PF_Err_NONE;
}

// Checks out the input under id 0 and the layer under kLayerIndex; SmartRender must use the same
// ids. The output rectangles are set last, so a failed checkout announces nothing.
PF_Err SmartPreRender(PF_InData* in_data, PF_PreRenderExtra* extra) {
    PF_RenderRequest request = extra->input->output_request;
    PF_CheckoutResult input{};
    PF_Err err =
        extra->cb->checkout_layer(in_data->effect_ref, 0, 0, &request, in_data->current_time,
                                  in_data->time_step, in_data->time_scale, &input);
    if (err != PF_Err_NONE) {
        return err;
    }
    PF_CheckoutResult layer{};
    err = extra->cb->checkout_layer(in_data->effect_ref, kLayerIndex, kLayerIndex, &request,
                                    in_data->current_time, in_data->time_step, in_data->time_scale,
                                    &layer);
    if (err != PF_Err_NONE) {
        return err;
    }
    // The popup is read here and not in the render, which gets the value only through this data.
    const PreRenderData kept{ReadShow(in_data), input.result_rect};
    // Kept for the release function, which runs without a PF_InData of its own.
    g_basic = in_data->pica_basicP;
    if (behaviour.set_delete_func) {
        // The host holds the object from here on and frees it through the function set on the next
        // line.
        extra->output->pre_render_data = new PreRenderData(kept);
        extra->output->delete_pre_render_data_func = DeletePreRenderData;
    } else {
        // Without a release function the data goes in a host handle nobody disposes of.
        PF_Handle handle = in_data->utils->host_new_handle(sizeof(PreRenderData));
        if (handle == nullptr) {
            return PF_Err_OUT_OF_MEMORY;
        }
        // Locked only while the values are copied in; the handle itself is passed on, and
        // SmartRender locks it again.
        auto* data = static_cast<PreRenderData*>(in_data->utils->host_lock_handle(handle));
        *data = kept;
        in_data->utils->host_unlock_handle(handle);
        extra->output->pre_render_data = handle;
    }
    // Passes on what the host can deliver of the input, so the effect announces no more than it
    // has pixels for.
    extra->output->result_rect = input.result_rect;
    extra->output->max_result_rect = input.max_result_rect;
    return PF_Err_NONE;
}

// Argument for the thread started in Chores. It lives on that function's stack, so it is valid
// only until the thread has been waited for.
struct ForeignProgress {
    PF_InData* in_data;
};

std::uint32_t ReportFromOtherThread(void* argument) {
    PF_InData* in_data = static_cast<ForeignProgress*>(argument)->in_data;
    // Reports progress with the effect reference of the running command, but from a thread the
    // host did not call.
    in_data->inter.progress(in_data->effect_ref, 1, 2);
    return 0;
}

// Copies the input into the output where they overlap (frame coordinates), or fills the output
// with 0x40 bytes; progress after each row.
PF_Err Process(PF_InData* in_data, const PF_LayerDef* input, PF_LayerDef* output, int pixel_bytes,
               A_long show) {
    for (A_long y = 0; y < output->height; ++y) {
        // The row number is widened before the multiplication, so that the byte offset is computed
        // in pointer size rather than in 32 bits.
        auto* out_row =
            static_cast<unsigned char*>(output->data) + std::ptrdiff_t(y) * output->rowbytes;
        const A_long fy = output->origin_y + y;
        for (A_long x = 0; x < output->width; ++x) {
            unsigned char* out_pixel = out_row + std::ptrdiff_t(x) * pixel_bytes;
            // Filling does not look at the input, so it also works where the input is empty or
            // does not reach.
            if (show == 2) {
                std::memset(out_pixel, 0x40, std::size_t(pixel_bytes));
                continue;
            }
            // From output pixel to frame to input pixel: with the output at origin_x 2 and the
            // input at 0, output column 0 reads input column 2.
            const A_long ix = output->origin_x + x - input->origin_x;
            const A_long iy = fy - input->origin_y;
            // Output pixels with no input beneath them are left as they are, not cleared.
            if (input->data == nullptr || ix < 0 || iy < 0 || ix >= input->width ||
                iy >= input->height) {
                continue;
            }
            const auto* in_pixel = static_cast<const unsigned char*>(input->data) +
                                   std::ptrdiff_t(iy) * input->rowbytes +
                                   std::ptrdiff_t(ix) * pixel_bytes;
            std::memcpy(out_pixel, in_pixel, std::size_t(pixel_bytes));
        }
        // A nonzero answer stops the render and becomes its result; rows done so far stay written.
        // The count starts at 1 and reaches the height with the last row.
        if (PF_Err err = in_data->inter.progress(in_data->effect_ref, y + 1, output->height)) {
            return err;
        }
    }
    return PF_Err_NONE;
}

// What a render does besides its pixels, as the behaviour asks.
PF_Err Chores(PF_InData* in_data) {
    // The 64 bytes are not used for drawing; the handle exists to be locked, unlocked and disposed
    // of, or not, as the switches say.
    PF_Handle scratch = in_data->utils->host_new_handle(64);
    if (scratch == nullptr) {
        return PF_Err_OUT_OF_MEMORY;
    }
    in_data->utils->host_lock_handle(scratch);
    if (behaviour.unlock_scratch_handle) {
        in_data->utils->host_unlock_handle(scratch);
    }
    // The "flag" checkbox makes one frame leave its scratch handle behind.
    if (behaviour.dispose_scratch_handle && ReadValue(in_data, kFlagIndex) == 0) {
        in_data->utils->host_dispose_handle(scratch);
    }
    const void* suite = nullptr;
    // The acquisition comes first in the condition, so it happens whatever release_suite says;
    // only the release depends on the switch.
    if (in_data->pica_basicP->AcquireSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1,
                                           &suite) == 0 &&
        behaviour.release_suite) {
        in_data->pica_basicP->ReleaseSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1);
    }
    if (behaviour.progress_from_other_thread) {
        ForeignProgress progress{in_data};
        platform::ThreadHandle thread =
            platform::StartThread(ReportFromOtherThread, &progress, nullptr);
        // The wait must come before the block ends: the thread reads progress from this stack
        // frame.
        platform::WaitForThread(thread, platform::kInfinite);
        platform::CloseThread(thread);
    }
    return PF_Err_NONE;
}

// Redeems both checkouts, asks for the output and then finds the popup's value in the pre-render
// data. The layer's pixels are checked out but not drawn; only the input reaches Process.
PF_Err SmartRender(PF_InData* in_data, PF_SmartRenderExtra* extra) {
    PF_EffectWorld* input = nullptr;
    PF_Err err = extra->cb->checkout_layer_pixels(in_data->effect_ref, 0, &input);
    // A null input without an error ends the render successfully with nothing drawn.
    if (err != PF_Err_NONE || input == nullptr) {
        return err;
    }
    PF_EffectWorld* layer = nullptr;
    if ((err = extra->cb->checkout_layer_pixels(in_data->effect_ref, kLayerIndex, &layer)) !=
        PF_Err_NONE) {
        return err;
    }
    PF_EffectWorld* output = nullptr;
    if ((err = extra->cb->checkout_output(in_data->effect_ref, &output)) != PF_Err_NONE) {
        return err;
    }
    A_long show = 0;
    // Chooses how to read the pointer by the same switch that decided how it was stored: an object
    // of the effect's own, or a host handle that must be locked first.
    if (behaviour.set_delete_func) {
        show = static_cast<const PreRenderData*>(extra->input->pre_render_data)->show;
    } else {
        auto handle = static_cast<PF_Handle>(extra->input->pre_render_data);
        show = static_cast<PreRenderData*>(in_data->utils->host_lock_handle(handle))->show;
        in_data->utils->host_unlock_handle(handle);
    }
    if ((err = Chores(in_data)) != PF_Err_NONE) {
        return err;
    }
    // A pixel has four channels of bitdepth bits, so its bytes are bitdepth * 4 / 8: 4 for 8 bits,
    // 8 for 16 and 16 for 32.
    return Process(in_data, input, output, extra->input->bitdepth / 2, show);
}

// Works out the pixel size, holds the layer parameter checked out while Chores and Process run,
// and reads the popup directly, since there is no pre-render to bring it.
PF_Err LegacyRender(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output) {
    // Outside Premiere the world's flag tells 16-bit channels from 8-bit ones: 8 or 4 bytes a
    // pixel. In Premiere the format asked for below replaces this.
    int pixel_bytes = (output->world_flags & PF_WorldFlag_DEEP) != 0 ? 8 : 4;
    if (in_data->appl_id == PF_ApplId_PREMIERE) {
        const void* suite = nullptr;
        if (in_data->pica_basicP->AcquireSuite(kPFPixelFormatSuite, kPFPixelFormatSuiteVersion1,
                                               &suite) != 0) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        PrPixelFormat format = PrPixelFormat_BGRA_4444_8u;
        static_cast<const PF_PixelFormatSuite1*>(suite)->GetPixelFormat(output, &format);
        in_data->pica_basicP->ReleaseSuite(kPFPixelFormatSuite, kPFPixelFormatSuiteVersion1);
        premiere_format = format;
        pixel_bytes = format == PrPixelFormat_BGRA_4444_32f   ? 16
                      : format == PrPixelFormat_BGRA_4444_16u ? 8
                      : format == PrPixelFormat_BGRA_4444_8u  ? 4
                                                              : 0;
        // Zero marks a format that Process could not step through, so the render is refused before
        // anything is checked out.
        if (pixel_bytes == 0) {
            return PF_Err_UNRECOGNIZED_PARAM_TYPE;
        }
    }
    PF_ParamDef layer{};
    PF_Err err =
        in_data->inter.checkout_param(in_data->effect_ref, kLayerIndex, in_data->current_time,
                                      in_data->time_step, in_data->time_scale, &layer);
    if (err != PF_Err_NONE) {
        return err;
    }
    // Process is skipped when the chores fail, but control still reaches the check-in below, so an
    // error does not leave the layer checked out.
    if ((err = Chores(in_data)) == PF_Err_NONE) {
        err = Process(in_data, &params[0]->u.ld, output, pixel_bytes, ReadShow(in_data));
    }
    if (behaviour.check_in_params) {
        in_data->inter.checkin_param(in_data->effect_ref, &layer);
    }
    return err;
}

}  // namespace

PF_Err Entry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
             PF_LayerDef* output, void* extra) {
    switch (cmd) {
        case PF_Cmd_ABOUT:
            // Uses the host's own sprintf callback, giving "Tiny v1.2", a carriage return and the
            // description.
            in_data->utils->ansi.sprintf(out_data->return_msg, "%s v%d.%d\r%s", "Tiny", 1, 2,
                                         "a test effect");
            return PF_Err_NONE;
        case PF_Cmd_GLOBAL_SETUP:
            return GlobalSetup(in_data, out_data);
        case PF_Cmd_PARAMS_SETUP:
            return ParamsSetup(in_data, out_data);
        case PF_Cmd_SMART_PRE_RENDER:
            return SmartPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER:
            return SmartRender(in_data, static_cast<PF_SmartRenderExtra*>(extra));
        case PF_Cmd_RENDER:
            return LegacyRender(in_data, params, output);
        // Commands the effect does not handle succeed without doing anything.
        default:
            return PF_Err_NONE;
    }
}

}  // namespace tiny
