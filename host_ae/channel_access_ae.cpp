/*
 * Borrows a layer's channel from the host and presents it as a one-channel image without copying
 * the pixels. The constructor checks the channel out and fills image_ from the chunk; the
 * destructor hands the same chunk back. Both use chunk_.dataPV as the mark of a successful
 * checkout, so it must not be changed in between.
 */
#include "host_ae/channel_access_ae.h"

#include <memory>
#include <utility>

#include "framework/color_format.h"
#include "host_ae/basic_suite.h"
#include "host_ae/suite_cache.h"

AfterEffectsHost::ChannelAccessAE::ChannelAccessAE(PF_InData* in_data, std::int32_t host_index,
                                                   PF_ChannelType channel_type,
                                                   PF_DataType data_type)
    : in_data_(in_data) {
    if (in_data_ == nullptr) {
        return;
    }
    // Made before anything is checked out, so that running out of memory leaves nothing behind.
    auto grayscale = std::make_shared<const GrayscaleFormat>(-1);
    // If a suite cannot be had, the exception leaves the constructor and the destructor does not
    // run; nothing is checked out at this point.
    SuiteCache suites(LoadBasicSuite());
    const PF_ChannelSuite1* channels = suites.ChannelSuite();
    A_long count = 0;
    channels->PF_GetLayerChannelCount(in_data_->effect_ref, host_index, &count);
    if (count > 0) {
        PF_Boolean found = 0;
        PF_ChannelDesc description{};
        const PF_Err error = channels->PF_GetLayerChannelIndexedRefAndDesc(
            in_data_->effect_ref, host_index, 0, &found, &channel_ref_, &description);
        if (error == PF_Err_NONE && found != 0 && description.channel_type == channel_type &&
            description.data_type == data_type) {
            channels->PF_CheckoutLayerChannel(in_data_->effect_ref, &channel_ref_,
                                              in_data_->current_time, in_data_->time_step,
                                              in_data_->time_scale, data_type, &chunk_);
        }
    }
    // chunk_ starts zeroed, so this one test covers a layer without channels, a first channel of
    // the wrong type and a checkout that delivered nothing.
    if (chunk_.dataPV == nullptr) {
        return;
    }
    // Float samples take 32 bits and so 4 bytes a pixel, double samples 64 bits and 8 bytes.
    const std::uint64_t bits = data_type == PF_DataType_FLOAT ? 32 : 64;
    image_.data = chunk_.dataPV;
    image_.width = chunk_.widthL;
    image_.height = chunk_.heightL;
    image_.row_bytes = chunk_.row_bytesL;
    image_.origin_x = 0;
    image_.origin_y = 0;
    image_.bits_per_channel = bits;
    image_.format = PixelFormatDescriptor(std::move(grayscale), 1, bits, bits / 8, 0, 1.0);
    image_.full_width = chunk_.widthL;
    image_.full_height = chunk_.heightL;
    image_.pixel_aspect_ratio = 1.0;
    image_.downsample_x = 1.0;
    image_.downsample_y = 1.0;
    image_.valid = true;
}

AfterEffectsHost::ChannelAccessAE::~ChannelAccessAE() {
    // This also covers a null in_data_, since the constructor then returned before any checkout.
    if (chunk_.dataPV == nullptr) {
        return;
    }
    // A destructor must not throw: a suite that has gone away leaves the channel with the host.
    try {
        SuiteCache suites(LoadBasicSuite());
        suites.ChannelSuite()->PF_CheckinLayerChannel(in_data_->effect_ref, &channel_ref_, &chunk_);
    } catch (...) {
    }
}
