// The tiny effect as a module of its own, loaded by path like a real effect.

#include "tiny_effect.h"

#ifdef _WIN32
#define TINY_EXPORT __declspec(dllexport)
#else
#define TINY_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TINY_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output,
                                             void* extra) {
    return tiny::Entry(cmd, in_data, out_data, params, output, extra);
}
