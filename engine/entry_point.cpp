// The module's only export. Every host call gets an effect object of its own, built on this
// stack, dispatched and destroyed again; nothing of it survives the call.

#include <exception>
#include <new>
#include <sstream>
#include <string>

#include "diagnostics/debug_log.h"
#include "engine/chromasift_ae_host.h"
#include "host_ae/ae_interface.h"
#include "host_ae/basic_suite.h"
#include "host_ae/plugin_properties.h"

#if defined(_WIN32)
#define CHROMASIFT_EXPORT __declspec(dllexport)
#else
#define CHROMASIFT_EXPORT __attribute__((visibility("default")))
#endif

namespace {

std::string Description() {
    return std::string("Generates a Selection based on an images Hue, Selection and Lightness.") +
           "\n\n" + "Part of the Ventaro effects collection." + "\n";
}

PF_Err RunCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                  PF_LayerDef* output, void* extra) {
    StoreBasicSuite(in_data->pica_basicP);
    Chromasift_Ae_Host effect(plugin_properties::kDisplayName, plugin_properties::kCategory,
                              Description(), plugin_properties::kMajorVersion,
                              plugin_properties::kMinorVersion, plugin_properties::kBugFixVersion);
    return effect.HandleCommand(cmd, in_data, out_data, params, output, extra);
}

void LogFailure(const char* text) {
    try {
        std::ostringstream line;
        line << kLogErrorPrefix << text << "\n";
        DebugLog::Instance().Log(line, 3);
    } catch (...) {
        // Nothing more can be said.
    }
}

}  // namespace

extern "C" CHROMASIFT_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data,
                                                   PF_OutData* out_data, PF_ParamDef* params[],
                                                   PF_LayerDef* output, void* extra) {
    // HandleCommand maps every failure of a command; what is left can only come from building or
    // destroying the effect object, and must not reach the host as an exception.
    try {
        return RunCommand(cmd, in_data, out_data, params, output, extra);
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (const std::exception& failure) {
        LogFailure(failure.what());
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    } catch (...) {
        LogFailure("unknown failure in the entry point");
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}
