#pragma once
// The pixels of one auxiliary channel (depth, for example), handed out by shared pointer by a
// host's CreateChannelAccess. The host-neutral one has no pixels.

#include "framework/image_buffer.h"
#include "framework/ventaro_host.h"

class VentaroHost::ChannelAccess {
public:
    ChannelAccess() = default;
    virtual ~ChannelAccess() = default;
    ChannelAccess(const ChannelAccess&) = delete;
    ChannelAccess& operator=(const ChannelAccess&) = delete;

    const ImageBuffer& GetImage() const { return image_; }

protected:
    ImageBuffer image_;
};
