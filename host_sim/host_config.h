#pragma once
// What the simulated host is and what it tells the effect in every call: the host application,
// its effect API version, time values, geometry and its threading. Set it up before rendering;
// it is read, never written, while frames render.

#include <map>
#include <optional>
#include <vector>

#include "host_ae/ae_interface.h"

namespace host_sim {

enum class HostDialect {
    // Smart rendering: SMART_PRE_RENDER then SMART_RENDER with ARGB worlds of 8, 16 or 32 bits.
    kAfterEffects,
    // appl_id "PrMr", "PF Pixel Format Suite", legacy RENDER with BGRA worlds.
    kPremierePro,
    // An After Effects host without smart rendering: legacy RENDER with ARGB worlds.
    kNoSmartRender,
};

// "After Effects", "Premiere Pro", "no smart rendering": the dialect as a person reads it.
inline const char* DialectName(HostDialect dialect) {
    switch (dialect) {
        case HostDialect::kAfterEffects:
            return "After Effects";
        case HostDialect::kPremierePro:
            return "Premiere Pro";
        case HostDialect::kNoSmartRender:
            return "no smart rendering";
    }
    return "unknown host";
}

// An auxiliary channel that the "PF AE Channel Suite" offers for one layer parameter.
struct LayerChannel {
    PF_ChannelType channel_type = PF_ChannelType_DEPTH;
    PF_DataType data_type = PF_DataType_FLOAT;
    char name[64] = "depth";
    A_long width = 0;
    A_long height = 0;
    // Rows of width values of the data type, top-down, without padding.
    std::vector<unsigned char> data;
};

struct HostConfig {
    HostDialect dialect = HostDialect::kAfterEffects;
    PF_SpecVersion api_version{13, 0};
    // Default: "PrMr" in Premiere Pro, "FXTC" elsewhere.
    std::optional<A_long> appl_id;

    // Time values of every call (a frame may override current_time).
    A_long current_time = 0;
    A_long time_step = 1;
    A_long local_time_step = 1;
    A_u_long time_scale = 30;
    A_long total_time = 300;

    // in_data width and height (the input layer at full resolution). Default: the frame's input
    // image size divided by the downsample factors; 0 x 0 in calls without a frame.
    std::optional<A_long> width;
    std::optional<A_long> height;
    A_long output_origin_x = 0;
    A_long output_origin_y = 0;
    PF_RationalScale downsample_x{1, 1};
    PF_RationalScale downsample_y{1, 1};
    PF_RationalScale pixel_aspect_ratio{1, 1};

    // Threads the host renders on: iterate_generic with PF_Iterations_ONCE_PER_PROCESSOR calls
    // the function once on each. 0 makes the host never call it.
    A_long host_threads = 4;

    // As strict as a real host: a handle's memory moves whenever its last lock is undone, so an
    // effect that keeps a pointer past the unlock reads what is no longer there.
    bool strict = true;

    // Legacy renders are framed by FRAME_SETUP and FRAME_SETDOWN, as the hosts do.
    bool frame_setup_calls = true;

    // In Premiere Pro, GetPixelFormat answers this code for every world instead of the world's
    // own format (to hand the effect a format it does not support).
    std::optional<PrPixelFormat> reported_pixel_format;

    // Channels of layer parameters (by host index) for "PF AE Channel Suite"; a layer has none
    // unless given here.
    std::map<PF_ParamIndex, std::vector<LayerChannel>> layer_channels;
};

}  // namespace host_sim
