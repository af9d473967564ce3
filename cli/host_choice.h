#pragma once
// The host the tool plays (--host): its dialect, the render path it takes and the channel order
// of its worlds.

#include <optional>
#include <string>

#include "host_sim/host_config.h"
#include "host_sim/image_format.h"

namespace chromasift_cli {

// "after-effects", "premiere" and "legacy" (a host without smart rendering).
inline constexpr const char* kHostChoices[] = {"after-effects", "premiere", "legacy"};

std::optional<host_sim::HostDialect> ParseHostDialect(const std::string& text);
const char* HostDialectName(host_sim::HostDialect dialect);
// Premiere Pro hands BGRA worlds to effects; the After Effects hosts ARGB.
host_sim::PixelFormat HostPixelFormat(host_sim::HostDialect dialect, host_sim::ChannelDepth depth);

// Whether the host has worlds of this depth: a host without smart rendering has no float worlds.
bool HostHasDepth(host_sim::HostDialect dialect, host_sim::ChannelDepth depth);
// Throws CliError when the host has no worlds of the depth.
void RequireHostDepth(host_sim::HostDialect dialect, host_sim::ChannelDepth depth);

// "8", "16" or "32" (--depth); nothing for anything else.
std::optional<host_sim::ChannelDepth> ParseDepth(const std::string& text);

}  // namespace chromasift_cli
