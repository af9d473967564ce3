#pragma once
// The host adapter: binds the framework to the After Effects / Premiere Pro effect interface.
// One object per host call: it stores the call's records, numbers the parameters, dispatches the
// command and implements the render-context services on the host's callbacks.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/image_buffer.h"
#include "framework/layer_image_map.h"
#include "framework/pixel_format_descriptor.h"
#include "framework/ventaro_host.h"
#include "host_ae/ae_interface.h"
#include "host_ae/layer_checkout_record.h"
#include "platform/critical_section.h"

class AfterEffectsHost : public VentaroHost {
public:
    class ChannelAccessAE;

    AfterEffectsHost(std::string name, std::string category, std::string description,
                     std::int32_t major_version, std::int32_t minor_version,
                     std::int32_t bug_fix_version);
    ~AfterEffectsHost() override;

    // ---- replaced operations of the plug-in and host base classes ----
    double GetCurrentFrame(std::string layer_name) override;
    void AdjustRegion(const std::string& layer_name, VentaroRect& needed, const VentaroRect& bounds,
                      const VentaroScale& input_scale, const VentaroScale& output_scale,
                      const VentaroScale& layer_scale) override;
    std::int32_t OutOfMemoryCode() const override;  // PF_Err_OUT_OF_MEMORY
    std::int32_t CancelCode() const override;       // PF_Interrupt_CANCEL
    void ShowMessage(std::string text) override;
    std::shared_ptr<ChannelAccess> CreateChannelAccess(const std::string& layer_name,
                                                       std::int32_t channel_kind,
                                                       std::int32_t data_kind) override;

    // ---- operations of the host adapter, in slot order ----
    // Stores the call's records, numbers the parameters, runs the command's operation and turns
    // every exception into a host result code: nothing is thrown out of it.
    virtual PF_Err HandleCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                 PF_ParamDef* params[], PF_LayerDef* output, void* extra);
    virtual PF_Err About(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                         PF_LayerDef* output);
    virtual PF_Err GlobalSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output);
    // Ends and joins the worker threads the module keeps between calls (threading/kept_threads.h).
    virtual PF_Err GlobalSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output);
    virtual PF_Err SequenceSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                 PF_LayerDef* output);
    virtual PF_Err SequenceResetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                   PF_LayerDef* output);
    virtual PF_Err SequenceSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                   PF_LayerDef* output);
    virtual PF_Err SequenceFlatten(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                   PF_LayerDef* output);
    virtual PF_Err HandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output, void* extra);
    virtual PF_Err ArbitraryCallback(PF_InData* in_data, PF_OutData* out_data,
                                     PF_ParamDef* params[], PF_LayerDef* output, void* extra);
    virtual PF_Err CompletelyGeneral(PF_InData* in_data, PF_OutData* out_data,
                                     PF_ParamDef* params[], PF_LayerDef* output, void* extra);
    virtual PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output);
    virtual PF_Err UserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                    PF_LayerDef* output, void* extra);
    virtual PF_Err UpdateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                  PF_LayerDef* output, void* extra);
    virtual PF_Err FrameSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                              PF_LayerDef* output);
    virtual PF_Err FrameSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                PF_LayerDef* output);
    // Every concrete effect renders the three ARGB formats.
    virtual PF_Err RenderARGB8(const ImageBuffer& input, const ImageBuffer& output,
                               const LayerImageMap& layers) = 0;
    virtual PF_Err RenderARGB16(const ImageBuffer& input, const ImageBuffer& output,
                                const LayerImageMap& layers) = 0;
    virtual PF_Err RenderARGBFloat(const ImageBuffer& input, const ImageBuffer& output,
                                   const LayerImageMap& layers) = 0;
    // The BGRA formats render nothing unless the effect replaces them.
    virtual PF_Err RenderBGRA8(const ImageBuffer& input, const ImageBuffer& output,
                               const LayerImageMap& layers);
    virtual PF_Err RenderBGRA16(const ImageBuffer& input, const ImageBuffer& output,
                                const LayerImageMap& layers);
    virtual PF_Err RenderBGRAFloat(const ImageBuffer& input, const ImageBuffer& output,
                                   const LayerImageMap& layers);
    virtual PF_Err QueryDynamicFlags(PF_InData* in_data, PF_OutData* out_data,
                                     PF_ParamDef* params[], PF_LayerDef* output);
    virtual std::int32_t GetHostParameterCount();
    // Host index of the n-th layer parameter of the list (counted from 0), copying its key into
    // *key when key is not null; -1 when there is no n-th layer parameter.
    virtual std::int32_t GetLayerParameter(std::int32_t n, std::string* key = nullptr);

    // ---- render-context services on the host's callbacks ----
    std::int32_t ReportProgress(std::int32_t done, std::int32_t total) override;
    void* AllocateMemory(std::uint32_t size) override;  // null on failure
    void FreeMemory(void* block) override;
    std::int32_t GetThreadCount(std::int32_t requested) override;
    std::uint32_t RunParallel(std::int32_t job_count, ParallelJob job) override;
    double GetFrameNumber() override;
    double GetFrameRate() override;
    void GetFrameRange(double& first, double& last) override;

    // ---- non-virtual operations ----
    // Enables or greys out params[index] and, where the host needs it, updates its interface.
    void SetParameterEnabled(std::int32_t index, bool enabled);
    PF_Err SmartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra);
    PF_Err SmartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra);
    PF_Err LegacyRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                        PF_LayerDef* output);
    PF_Err RunRenderOperation(PixelFormatDescriptor descriptor, const LayerCheckoutRecord& input,
                              PF_LayerDef* output, const LayerCheckoutRecord* records);

    // The records of the current call (null before HandleCommand stores them).
    PF_InData* InData() const { return in_data_; }
    PF_OutData* OutData() const { return out_data_; }
    PF_ParamDef** Params() const { return params_; }
    PF_LayerDef* Output() const { return output_; }
    void* Extra() const { return extra_; }
    bool IsPremiere() const;

    enum PixelFormatIndex {
        kARGB8 = 0,
        kARGB16,
        kARGBFloat,
        kBGRA8,
        kBGRA16,
        kBGRAFloat,
        kPixelFormatCount
    };
    const PixelFormatDescriptor& PixelFormat(PixelFormatIndex index) const {
        return pixel_formats_[index];
    }

private:
    // Gives every host-bound parameter of the list this object and its host index; returns the
    // number of host slots, the input layer included.
    std::int32_t NumberParameters();

    PF_InData* in_data_ = nullptr;
    PF_OutData* out_data_ = nullptr;
    PF_LayerDef* output_ = nullptr;
    void* extra_ = nullptr;
    PF_ParamDef** params_ = nullptr;
    std::int32_t host_parameter_count_ = 0;
    platform::CriticalSection memory_lock_;
    // Written by the host's thread, read by the workers: a worker that reads an old value merely
    // finishes one more row.
    std::atomic<std::int32_t> last_progress_code_{0};
    PixelFormatDescriptor pixel_formats_[kPixelFormatCount];
};
