/*
 * Turns the words of --host and --depth into enum values and back, and derives from the dialect
 * the pixel format and the depths a run may use. Nothing is stored between calls. An unknown word
 * gives an empty optional for the caller to report, whereas a host and depth that do not go
 * together throw.
 */
#include "cli/host_choice.h"

#include "cli/cli_error.h"

namespace chromasift_cli {

using host_sim::HostDialect;

// The match is exact and case-sensitive: "Premiere" gives nothing.
std::optional<HostDialect> ParseHostDialect(const std::string& text) {
    if (text == "after-effects") {
        return HostDialect::kAfterEffects;
    }
    if (text == "premiere") {
        return HostDialect::kPremierePro;
    }
    if (text == "legacy") {
        return HostDialect::kNoSmartRender;
    }
    return std::nullopt;
}

// Has to return the same words that ParseHostDialect accepts, because error messages quote them as
// --host values.
const char* HostDialectName(HostDialect dialect) {
    switch (dialect) {
        case HostDialect::kAfterEffects:
            return "after-effects";
        case HostDialect::kPremierePro:
            return "premiere";
        case HostDialect::kNoSmartRender:
            return "legacy";
    }
    return "?";
}

host_sim::PixelFormat HostPixelFormat(HostDialect dialect, host_sim::ChannelDepth depth) {
    const auto order = dialect == HostDialect::kPremierePro ? host_sim::ChannelOrder::kBGRA
                                                            : host_sim::ChannelOrder::kARGB;
    return host_sim::PixelFormat{depth, order};
}

bool HostHasDepth(HostDialect dialect, host_sim::ChannelDepth depth) {
    // One pair fails: legacy with float. Legacy with 16-bit passes by the second test.
    return dialect != HostDialect::kNoSmartRender || depth != host_sim::ChannelDepth::kFloat;
}

void RequireHostDepth(HostDialect dialect, host_sim::ChannelDepth depth) {
    if (!HostHasDepth(dialect, depth)) {
        throw CliError(std::string("--host ") + HostDialectName(dialect) +
                       " renders 8 and 16-bit worlds only (no float without smart rendering): "
                       "choose --depth 8 or 16");
    }
}

std::optional<host_sim::ChannelDepth> ParseDepth(const std::string& text) {
    if (text == "8") {
        return host_sim::ChannelDepth::k8Bit;
    }
    if (text == "16") {
        return host_sim::ChannelDepth::k16Bit;
    }
    if (text == "32") {
        return host_sim::ChannelDepth::kFloat;
    }
    return std::nullopt;
}

}  // namespace chromasift_cli
