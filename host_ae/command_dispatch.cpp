// The command dispatch of a host call: stores the call's records, numbers the parameters, runs
// the command's operation and turns every exception into a host result code, so that nothing is
// thrown back into the host.

#include <exception>
#include <new>
#include <sstream>

#include "diagnostics/debug_log.h"
#include "framework/ventaro_abort.h"
#include "framework/ventaro_exception.h"
#include "host_ae/after_effects_host.h"
#include "host_ae/basic_suite.h"
#include "host_ae/suite_failure.h"

namespace {

// Logging happens inside the exception handlers, where nothing may be thrown any more.
void LogCaught(int level, const char* prefix, const char* text) noexcept {
    // Building the message allocates and may throw. An exception leaving a noexcept function would
    // end the process, so a failure here costs only the log line.
    try {
        std::ostringstream message;
        message << prefix << "caught unexpected exception: " << text << "\n";
        DebugLog::Instance().Log(message, level);
    } catch (...) {
    }
}

// Unlike LogCaught this may throw; it is called inside HandleCommand's try block, whose handlers
// turn the exception into a result code.
void LogRenderCommand(const char* name) {
    std::ostringstream message;
    message << name << "\n";
    DebugLog::Instance().Log(message, 1);
}

}  // namespace

PF_Err AfterEffectsHost::HandleCommand(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                       PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // This value is returned for a command without a case, and also after a VentaroException,
    // because an operation that throws never reaches its assignment to result.
    PF_Err result = SuccessCode();
    try {
        // The count is 0 in a new object, so the first call numbers the parameters and later calls
        // on the same object skip it. It must come before the switch, as operations look up host
        // indices.
        if (host_parameter_count_ < 1) {
            host_parameter_count_ = NumberParameters();
        }
        // The records are stored before any operation runs, because services without these
        // arguments read the members: GlobalSetup calls IsPremiere, which looks at in_data_. They
        // are not cleared on return.
        in_data_ = in_data;
        out_data_ = out_data;
        output_ = output;
        extra_ = extra;
        params_ = params;
        // A call without in_data stores null, so that the pointer of an earlier call does not stay
        // behind for LoadBasicSuite.
        StoreBasicSuite(in_data != nullptr ? in_data->pica_basicP : nullptr);

        switch (cmd) {
            case PF_Cmd_ABOUT:
                result = About(in_data, out_data, params, output);
                break;
            case PF_Cmd_GLOBAL_SETUP:
                result = GlobalSetup(in_data, out_data, params, output);
                break;
            case PF_Cmd_GLOBAL_SETDOWN:
                result = GlobalSetdown(in_data, out_data, params, output);
                break;
            case PF_Cmd_PARAMS_SETUP:
                result = ParamsSetup(in_data, out_data, params, output);
                break;
            case PF_Cmd_SEQUENCE_SETUP:
                result = SequenceSetup(in_data, out_data, params, output);
                break;
            case PF_Cmd_SEQUENCE_RESETUP:
                result = SequenceResetup(in_data, out_data, params, output);
                break;
            case PF_Cmd_SEQUENCE_FLATTEN:
                result = SequenceFlatten(in_data, out_data, params, output);
                break;
            case PF_Cmd_SEQUENCE_SETDOWN:
                result = SequenceSetdown(in_data, out_data, params, output);
                break;
            case PF_Cmd_FRAME_SETUP:
                result = FrameSetup(in_data, out_data, params, output);
                break;
            case PF_Cmd_RENDER:
                LogRenderCommand("PF_Cmd_RENDER");
                result = LegacyRender(in_data, out_data, params, output);
                break;
            case PF_Cmd_FRAME_SETDOWN:
                result = FrameSetdown(in_data, out_data, params, output);
                break;
            case PF_Cmd_USER_CHANGED_PARAM:
                result = UserChangedParam(in_data, out_data, params, output, extra);
                break;
            case PF_Cmd_UPDATE_PARAMS_UI:
                result = UpdateParamsUI(in_data, out_data, params, output, extra);
                break;
            case PF_Cmd_EVENT:
                result = HandleEvent(in_data, out_data, params, output, extra);
                break;
            case PF_Cmd_COMPLETELY_GENERAL:
                result = CompletelyGeneral(in_data, out_data, params, output, extra);
                break;
            case PF_Cmd_QUERY_DYNAMIC_FLAGS:
                result = QueryDynamicFlags(in_data, out_data, params, output);
                break;
            case PF_Cmd_ARBITRARY_CALLBACK:
                result = ArbitraryCallback(in_data, out_data, params, output, extra);
                break;
            case PF_Cmd_SMART_PRE_RENDER:
                LogRenderCommand("PF_Cmd_SMART_PRE_RENDER");
                // The type behind extra depends on the command and the cast checks nothing, so
                // each cast must stay with its own case.
                result = SmartPreRender(in_data, out_data, static_cast<PF_PreRenderExtra*>(extra));
                break;
            case PF_Cmd_SMART_RENDER:
                LogRenderCommand("PF_Cmd_SMART_RENDER");
                result = SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
                break;
            default:
                // Commands the effect does not answer succeed without doing anything.
                break;
        }
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, from which std::bad_alloc
        // derives. It writes no log, since a message would need memory as well.
        return PF_Err_OUT_OF_MEMORY;
    } catch (const VentaroAbort&) {
        // Cancelling is a normal end of a render: it is not logged, and the host gets the same
        // code that CancelCode returns.
        return PF_Interrupt_CANCEL;
    } catch (const VentaroException& failure) {
        // The framework's own exceptions are logged as a warning, level 2, and do not fail the
        // command: if LegacyRender throws one, result still holds SuccessCode.
        LogCaught(2, kLogWarningPrefix, failure.what());
        return result;
    } catch (const SuiteFailure& failure) {
        // The exception carries the host's result code, which is passed on as it is.
        return failure.Code();
    } catch (const std::exception& failure) {
        // Other standard exceptions are logged as errors, level 3, and unlike a VentaroException
        // they make the command fail.
        LogCaught(3, kLogErrorPrefix, failure.what());
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    } catch (...) {
        // Whatever is not a std::exception has no text to ask for, so a fixed one is logged;
        // without this handler it would escape into the host.
        LogCaught(3, kLogErrorPrefix, "of unknown type");
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    return result;
}
