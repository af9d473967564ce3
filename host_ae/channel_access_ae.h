#pragma once
// The pixels of one auxiliary channel of a layer, checked out through "PF AE Channel Suite" 1
// for as long as the object lives. A layer without channels, or whose first channel has another
// type or data type, leaves the image default (not valid).

#include "framework/channel_access.h"
#include "host_ae/after_effects_host.h"

class AfterEffectsHost::ChannelAccessAE : public VentaroHost::ChannelAccess {
public:
    // host_index: the layer parameter (0 for the effect's input). SuiteFailure when the suite
    // cannot be had.
    ChannelAccessAE(PF_InData* in_data, std::int32_t host_index, PF_ChannelType channel_type,
                    PF_DataType data_type);
    // Checks a checked-out channel back in.
    ~ChannelAccessAE() override;

private:
    PF_InData* in_data_;
    PF_ChannelChunk chunk_{};
    PF_ChannelRef channel_ref_{};
};
