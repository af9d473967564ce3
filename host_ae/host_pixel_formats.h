#pragma once
// What the hosts' own descriptions of a frame's pixels mean among the effect's six pixel formats:
// the bit depth a smart render announces (After Effects, alpha first), the code Premiere Pro's
// pixel format suite names (blue first), and the depth flag of the worlds of a host without smart
// rendering (alpha first, 8 or 16-bit).

#include <optional>

#include "host_ae/ae_interface.h"
#include "host_ae/after_effects_host.h"

std::optional<AfterEffectsHost::PixelFormatIndex> SmartRenderFormat(short bitdepth);
std::optional<AfterEffectsHost::PixelFormatIndex> PremiereFormat(PrPixelFormat code);
AfterEffectsHost::PixelFormatIndex DeepFlagFormat(bool deep);
