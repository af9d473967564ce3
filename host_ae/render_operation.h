#pragma once
// The one place that maps a pixel format descriptor to the render operation of its pixels: by
// the descriptor's channel order (its RGBFormat) and bit depth.

#include "framework/image_buffer.h"
#include "framework/layer_image_map.h"
#include "framework/pixel_format_descriptor.h"
#include "host_ae/after_effects_host.h"

using RenderOperation = PF_Err (AfterEffectsHost::*)(const ImageBuffer& input,
                                                     const ImageBuffer& output,
                                                     const LayerImageMap& layers);

// The operation that renders pixels of the descriptor's format; null for a format none renders.
RenderOperation RenderOperationOf(const PixelFormatDescriptor& descriptor);
