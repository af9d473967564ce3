// What the effect tells a host before it is used: version and flags (the same values the
// property resource declares), the Premiere Pro pixel formats it renders, and the about text.

#include <cstdio>
#include <cstring>
#include <string>

#include "host_ae/after_effects_host.h"
#include "host_ae/plugin_properties.h"
#include "host_ae/suite_cache.h"

namespace {

// Hosts older than effect API 12.5 do not know the second set of flags.
bool KnowsOutFlags2(const PF_SpecVersion& version) {
    return version.major > 12 || (version.major == 12 && version.minor >= 5);
}

}  // namespace

PF_Err AfterEffectsHost::GlobalSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[],
                                     PF_LayerDef*) {
    out_data->my_version =
        plugin_properties::EncodeVersion(GetMajorVersion(), GetMinorVersion(), GetBugFixVersion());
    out_data->out_flags = plugin_properties::kOutFlags;
    if (KnowsOutFlags2(in_data->version)) {
        out_data->out_flags2 = plugin_properties::kOutFlags2;
    }
    if (IsPremiere()) {
        SuiteCache suites(in_data->pica_basicP);
        const PF_PixelFormatSuite1* formats = suites.PixelFormatSuite();
        formats->ClearSupportedPixelFormats(in_data->effect_ref);
        formats->AddSupportedPixelFormat(in_data->effect_ref, PrPixelFormat_BGRA_4444_32f);
        formats->AddSupportedPixelFormat(in_data->effect_ref, PrPixelFormat_BGRA_4444_16u);
        formats->AddSupportedPixelFormat(in_data->effect_ref, PrPixelFormat_BGRA_4444_8u);
    }
    return SuccessCode();
}

PF_Err AfterEffectsHost::About(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[],
                               PF_LayerDef*) {
    const std::string title = GetName() + " " + GetSecondName();
    const std::string description = GetDescription();
    // Formatted here, cut to what return_msg holds, and handed to the host as one string: the
    // host's sprintf has no size limit.
    char text[sizeof out_data->return_msg];
    if (GetBugFixVersion() != 0) {
        std::snprintf(text, sizeof text, "%s v%d.%d.%d\r%s", title.c_str(),
                      static_cast<int>(GetMajorVersion()), static_cast<int>(GetMinorVersion()),
                      static_cast<int>(GetBugFixVersion()), description.c_str());
    } else {
        std::snprintf(text, sizeof text, "%s v%d.%d\r%s", title.c_str(),
                      static_cast<int>(GetMajorVersion()), static_cast<int>(GetMinorVersion()),
                      description.c_str());
    }
    if (in_data->utils != nullptr && in_data->utils->ansi.sprintf != nullptr) {
        in_data->utils->ansi.sprintf(out_data->return_msg, "%s", text);
    } else {
        std::memcpy(out_data->return_msg, text, std::strlen(text) + 1);
    }
    return SuccessCode();
}

PF_Err AfterEffectsHost::QueryDynamicFlags(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    return SuccessCode();
}
