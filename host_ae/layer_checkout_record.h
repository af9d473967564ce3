#pragma once

#include <cstdint>

#include "host_ae/ae_interface.h"

// The most layer parameters a render keeps records for; the legacy render holds them on its stack.
inline constexpr std::int32_t kMaxLayerCheckoutRecords = 50;

// What the render paths know about one layer's pixels. The smart pre-render keeps an array of
// these in a host handle for the smart render of the same frame; the same record describes the
// input of a render.
struct LayerCheckoutRecord {
    bool valid = false;  // the layer has a non-empty max_result_rect
    std::int32_t x = 0;  // origin of the layer's buffer in the render's shared space
    std::int32_t y = 0;
    std::int32_t full_width = 0;
    std::int32_t full_height = 0;
    double pixel_aspect_ratio = 1.0;
    PF_LayerDef* layer = nullptr;  // filled by the smart or the legacy render
};
