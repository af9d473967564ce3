#pragma once
// What the effect announces to a host, in one place: the property resource is built from these
// values, and global setup writes the same version and flags.

#include <cstdint>

#include "host_ae/ae_interface.h"

namespace plugin_properties {

inline constexpr const char* kDisplayName = "VT Chromasift";
inline constexpr const char* kCategory = "Ventaro";
inline constexpr const char* kMatchName = "DRVT Chromasift";
inline constexpr const char* kEntryPointName = "EntryPointFunc";

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::int32_t kBugFixVersion = 1;

// Release stage 3 (bits 9 and 10), build 0 (bits 0 to 8); major versions above 7 lose their high
// bits, as the host's encoding has room for three.
constexpr std::uint32_t EncodeVersion(std::int32_t major, std::int32_t minor,
                                      std::int32_t bug_fix) {
    return ((static_cast<std::uint32_t>(major) & 7u) << 19) |
           ((static_cast<std::uint32_t>(minor) & 15u) << 15) |
           ((static_cast<std::uint32_t>(bug_fix) & 15u) << 11) | 0x600u;
}

inline constexpr std::uint32_t kEncodedVersion =
    EncodeVersion(kMajorVersion, kMinorVersion, kBugFixVersion);

inline constexpr A_long kOutFlags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;

inline constexpr A_long kOutFlags2 =
    PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS | PF_OutFlag2_REVEALS_ZERO_ALPHA |
    PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;

// Effect API version the resource declares the effect was written for.
inline constexpr std::int16_t kApiMajorVersion = 13;
inline constexpr std::int16_t kApiMinorVersion = 0;

static_assert(kEncodedVersion == 0x00080E00u);
static_assert(kOutFlags == 0x06000000);
static_assert(kOutFlags2 == 0x00001481);

}  // namespace plugin_properties
