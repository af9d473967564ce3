// The interface's function signatures, scalar types and constants as the hosts define them: the
// slots the system calls or fills, in fixed-size types per target; the command numbers, codes,
// flags and suite names. Checked at compile time.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host_ae/ae_interface.h"
#include "interface_layout_checks.h"

namespace {

using Int = std::int32_t;
using UInt = std::uint32_t;
using Ptr = PF_ProgPtr;
using Boolean = OnTarget<std::uint8_t, char>;

// Scalar types whose spelling differs between the targets.
static_assert(std::is_same_v<PF_Boolean, Boolean>);
// SPBoolean takes one byte on one target and four on the other, while PF_Boolean above is one byte
// on both. The two are not interchangeable, least of all behind a pointer.
static_assert(std::is_same_v<SPBoolean, OnTarget<std::uint8_t, std::int32_t>>);
static_assert(std::is_same_v<A_Boolean, std::uint8_t>);
// Only the sizes are checked, because a 64-bit integer may be spelled long or long long depending
// on the platform.
static_assert(sizeof(A_intptr_t) == 8 && sizeof(A_u_longlong) == 8);
// underlying_type_t accepts nothing but an enumeration, so this also fixes PrPixelFormat as one.
// Its width matters where GetPixelFormat writes through a pointer: a host storing four bytes into
// a wider variable would leave the rest unset.
static_assert(sizeof(PrPixelFormat) == 4 &&
              std::is_unsigned_v<std::underlying_type_t<PrPixelFormat>>);
// Both are pointer-sized, so these hold in a 64-bit build only.
static_assert(sizeof(PF_Handle) == 8 && sizeof(PF_PixelPtr) == 8);

// The entry point and the host's callbacks.
static_assert(std::is_same_v<PF_FilterProc, Int (*)(PF_Cmd, PF_InData*, PF_OutData*, PF_ParamDef**,
                                                    PF_LayerDef*, void*)>);
// The command is passed by value as the entry point's first argument, so its enum must be as wide
// as the host's integer.
static_assert(sizeof(PF_Cmd) == 4);
static_assert(std::is_same_v<PF_DeletePreRenderDataFunc, void (*)(void*)>);
// The same callback type is written out in full as the last argument of iterate_generic below; the
// two must change together.
static_assert(std::is_same_v<PF_IterateGenericFunc, Int (*)(void*, Int, Int, Int)>);

// Each line names a structure, one of its members and the function type that member must point to.
// A wrong integer type would still compile at a call, because arguments convert silently. The
// unsigned argument is the time scale, which follows the signed time and time step.
CHROMASIFT_SLOT(PF_InteractCallbacks, checkout_param, Int(Ptr, Int, Int, Int, UInt, PF_ParamDef*));
CHROMASIFT_SLOT(PF_InteractCallbacks, checkin_param, Int(Ptr, PF_ParamDef*));
CHROMASIFT_SLOT(PF_InteractCallbacks, add_param, Int(Ptr, Int, PF_ParamDef*));
// Abort and progress answer with an error code, not a flag: zero means carry on, and
// PF_Interrupt_CANCEL is one of the nonzero answers.
CHROMASIFT_SLOT(PF_InteractCallbacks, abort, Int(Ptr));
CHROMASIFT_SLOT(PF_InteractCallbacks, progress, Int(Ptr, Int, Int));

// None of the handle slots returns an error code. A caller can learn of a failed allocation only
// from the returned handle.
CHROMASIFT_SLOT(PF_UtilCallbacks, host_new_handle, PF_Handle(std::uint64_t));
CHROMASIFT_SLOT(PF_UtilCallbacks, host_lock_handle, void*(PF_Handle));
CHROMASIFT_SLOT(PF_UtilCallbacks, host_unlock_handle, void(PF_Handle));
CHROMASIFT_SLOT(PF_UtilCallbacks, host_dispose_handle, void(PF_Handle));
CHROMASIFT_SLOT(PF_UtilCallbacks, host_get_handle_size, std::uint64_t(PF_Handle));
// The leading count is signed because it also accepts PF_Iterations_ONCE_PER_PROCESSOR, which is
// -1.
CHROMASIFT_SLOT(PF_UtilCallbacks, iterate_generic, Int(Int, void*, Int (*)(void*, Int, Int, Int)));
// The ellipsis is part of the type: calling a variadic function through a pointer type without it
// is undefined, and some platforms pass such arguments differently.
CHROMASIFT_SLOT(PF_ANSICallbacks, sprintf, int(char*, const char*, ...));
CHROMASIFT_SLOT(PF_ANSICallbacks, strcpy, char*(char*, const char*));

// A suite is identified by name and version together, and ReleaseSuite takes the same pair that
// AcquireSuite was given.
CHROMASIFT_SLOT(SPBasicSuite, AcquireSuite, Int(const char*, Int, const void**));
CHROMASIFT_SLOT(SPBasicSuite, ReleaseSuite, Int(const char*, Int));
CHROMASIFT_SLOT(SPBasicSuite, IsEqual, SPBoolean(const char*, const char*));

// The two integers after the effect reference are the layer's parameter index and the checkout id.
// They share a type, so this check cannot notice them being exchanged at a call.
CHROMASIFT_SLOT(PF_PreRenderCallbacks, checkout_layer,
                Int(Ptr, Int, Int, const PF_RenderRequest*, Int, Int, UInt, PF_CheckoutResult*));
// The integer is the checkout id chosen in checkout_layer, not a parameter index.
CHROMASIFT_SLOT(PF_SmartRenderCallbacks, checkout_layer_pixels, Int(Ptr, Int, PF_LayerDef**));
CHROMASIFT_SLOT(PF_SmartRenderCallbacks, checkin_layer_pixels, Int(Ptr, Int));
CHROMASIFT_SLOT(PF_SmartRenderCallbacks, checkout_output, Int(Ptr, PF_LayerDef**));
// The effect fills this slot and the host calls it, the reverse of the checkout slots above.
CHROMASIFT_SLOT(PF_PreRenderOutput, delete_pre_render_data_func, void(void*));

CHROMASIFT_SLOT(PF_PixelFormatSuite1, AddSupportedPixelFormat, Int(Ptr, PrPixelFormat));
CHROMASIFT_SLOT(PF_PixelFormatSuite1, ClearSupportedPixelFormats, Int(Ptr));
CHROMASIFT_SLOT(PF_PixelFormatSuite1, GetPixelFormat, Int(PF_LayerDef*, PrPixelFormat*));
CHROMASIFT_SLOT(PF_ParamUtilsSuite1, PF_UpdateParamUI, Int(Ptr, Int, const PF_ParamDef*));
CHROMASIFT_SLOT(PF_ChannelSuite1, PF_GetLayerChannelCount, Int(Ptr, Int, Int*));
// This slot and the typed one below have identical types, so exchanging them would pass here. They
// differ in the third argument, which is a channel index in this one and a channel type in the
// other.
CHROMASIFT_SLOT(PF_ChannelSuite1, PF_GetLayerChannelIndexedRefAndDesc,
                Int(Ptr, Int, Int, Boolean*, PF_ChannelRef*, PF_ChannelDesc*));
CHROMASIFT_SLOT(PF_ChannelSuite1, PF_GetLayerChannelTypedRefAndDesc,
                Int(Ptr, Int, Int, Boolean*, PF_ChannelRef*, PF_ChannelDesc*));
// The integer after the unsigned time scale selects the data type, such as PF_DataType_FLOAT.
CHROMASIFT_SLOT(PF_ChannelSuite1, PF_CheckoutLayerChannel,
                Int(Ptr, PF_ChannelRef*, Int, Int, UInt, Int, PF_ChannelChunk*));
CHROMASIFT_SLOT(PF_ChannelSuite1, PF_CheckinLayerChannel,
                Int(Ptr, PF_ChannelRef*, PF_ChannelChunk*));

// Premiere Pro's application id, "PrMr" with its first character the most significant byte.
static_assert(PF_ApplId_PREMIERE == 0x50724D72);

// The name is turned into text before any macro expansion, so a failed check reports the
// constant's name and not its value.
#define CHROMASIFT_CONSTANT(name, value) static_assert((name) == (value), #name)
// string_view compares the characters. Comparing two character pointers would compare addresses.
#define CHROMASIFT_STRING(name, value) static_assert(std::string_view(name) == (value), #name)

CHROMASIFT_CONSTANT(PF_Cmd_ABOUT, 0);
CHROMASIFT_CONSTANT(PF_Cmd_GLOBAL_SETUP, 1);
CHROMASIFT_CONSTANT(PF_Cmd_UNUSED_0, 2);
CHROMASIFT_CONSTANT(PF_Cmd_GLOBAL_SETDOWN, 3);
CHROMASIFT_CONSTANT(PF_Cmd_PARAMS_SETUP, 4);
CHROMASIFT_CONSTANT(PF_Cmd_SEQUENCE_SETUP, 5);
CHROMASIFT_CONSTANT(PF_Cmd_SEQUENCE_RESETUP, 6);
CHROMASIFT_CONSTANT(PF_Cmd_SEQUENCE_FLATTEN, 7);
CHROMASIFT_CONSTANT(PF_Cmd_SEQUENCE_SETDOWN, 8);
CHROMASIFT_CONSTANT(PF_Cmd_DO_DIALOG, 9);
CHROMASIFT_CONSTANT(PF_Cmd_FRAME_SETUP, 10);
CHROMASIFT_CONSTANT(PF_Cmd_RENDER, 11);
CHROMASIFT_CONSTANT(PF_Cmd_FRAME_SETDOWN, 12);
CHROMASIFT_CONSTANT(PF_Cmd_USER_CHANGED_PARAM, 13);
CHROMASIFT_CONSTANT(PF_Cmd_UPDATE_PARAMS_UI, 14);
CHROMASIFT_CONSTANT(PF_Cmd_EVENT, 15);
CHROMASIFT_CONSTANT(PF_Cmd_GET_EXTERNAL_DEPENDENCIES, 16);
CHROMASIFT_CONSTANT(PF_Cmd_COMPLETELY_GENERAL, 17);
CHROMASIFT_CONSTANT(PF_Cmd_QUERY_DYNAMIC_FLAGS, 18);
CHROMASIFT_CONSTANT(PF_Cmd_AUDIO_RENDER, 19);
CHROMASIFT_CONSTANT(PF_Cmd_AUDIO_SETUP, 20);
CHROMASIFT_CONSTANT(PF_Cmd_AUDIO_SETDOWN, 21);
CHROMASIFT_CONSTANT(PF_Cmd_ARBITRARY_CALLBACK, 22);
CHROMASIFT_CONSTANT(PF_Cmd_SMART_PRE_RENDER, 23);
CHROMASIFT_CONSTANT(PF_Cmd_SMART_RENDER, 24);
CHROMASIFT_CONSTANT(PF_Err_NONE, 0);
CHROMASIFT_CONSTANT(PF_Err_OUT_OF_MEMORY, 4);
CHROMASIFT_CONSTANT(PF_Err_INTERNAL_STRUCT_DAMAGED, 512);
CHROMASIFT_CONSTANT(PF_Err_UNRECOGNIZED_PARAM_TYPE, 514);
CHROMASIFT_CONSTANT(PF_Err_BAD_CALLBACK_PARAM, 516);
// The cancel code sits among the error codes, 512 to 518, so one integer result can carry either.
CHROMASIFT_CONSTANT(PF_Interrupt_CANCEL, 517);
// The two flag words are separate and reuse the same bits: 1024 is PF_OutFlag_PIX_INDEPENDENT in
// one and PF_OutFlag2_SUPPORTS_SMART_RENDER in the other.
CHROMASIFT_CONSTANT(PF_OutFlag_DEEP_COLOR_AWARE, 33554432);
CHROMASIFT_CONSTANT(PF_OutFlag_SEND_UPDATE_PARAMS_UI, 67108864);
CHROMASIFT_CONSTANT(PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS, 1);
CHROMASIFT_CONSTANT(PF_OutFlag2_REVEALS_ZERO_ALPHA, 128);
CHROMASIFT_CONSTANT(PF_OutFlag2_SUPPORTS_SMART_RENDER, 1024);
CHROMASIFT_CONSTANT(PF_OutFlag2_FLOAT_COLOR_AWARE, 4096);
CHROMASIFT_CONSTANT(PF_ParamFlag_CANNOT_TIME_VARY, 2);
// The same bit as PF_ParamFlag_COLLAPSE_TWIRLY below, so setting or clearing one does the same to
// the other.
CHROMASIFT_CONSTANT(PF_ParamFlag_START_COLLAPSED, 32);
CHROMASIFT_CONSTANT(PF_ParamFlag_SUPERVISE, 64);
CHROMASIFT_CONSTANT(PF_PUI_DISABLED, 32);
CHROMASIFT_CONSTANT(PF_ChangeFlag_CHANGED_VALUE, 1);
CHROMASIFT_CONSTANT(PF_WorldFlag_DEEP, 1);
CHROMASIFT_CONSTANT(PF_LayerDefault_NONE, 0);
CHROMASIFT_CONSTANT(PF_Field_FRAME, 0);
// The union of the four channel bits checked below: 1 + 2 + 4 + 8 = 15.
CHROMASIFT_CONSTANT(PF_ChannelMask_ARGB, 15);
CHROMASIFT_CONSTANT(PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS, 1);
CHROMASIFT_CONSTANT(PF_Iterations_ONCE_PER_PROCESSOR, -1);
CHROMASIFT_CONSTANT(PF_Param_LAYER, 0);
CHROMASIFT_CONSTANT(PF_Param_SLIDER, 1);
CHROMASIFT_CONSTANT(PF_Param_ANGLE, 3);
CHROMASIFT_CONSTANT(PF_Param_CHECKBOX, 4);
CHROMASIFT_CONSTANT(PF_Param_COLOR, 5);
CHROMASIFT_CONSTANT(PF_Param_POINT, 6);
CHROMASIFT_CONSTANT(PF_Param_POPUP, 7);
CHROMASIFT_CONSTANT(PF_Param_FLOAT_SLIDER, 10);
CHROMASIFT_CONSTANT(PF_Param_GROUP_START, 13);
CHROMASIFT_CONSTANT(PF_Param_GROUP_END, 14);
CHROMASIFT_CONSTANT(PF_ChannelType_DEPTH, 1146115144);
CHROMASIFT_CONSTANT(PF_DataType_FLOAT, 1179407412);
CHROMASIFT_CONSTANT(PF_DataType_DOUBLE, 1145195576);
CHROMASIFT_CONSTANT(PrPixelFormat_BGRA_4444_8u, 1634887522);
CHROMASIFT_CONSTANT(PrPixelFormat_BGRA_4444_16u, 1634887490);
CHROMASIFT_CONSTANT(PrPixelFormat_BGRA_4444_32f, 1634879298);
// The terminating zero is not counted: a name of 31 characters needs a buffer of 32.
CHROMASIFT_CONSTANT(PF_MAX_EFFECT_PARAM_NAME_LEN, 31);
CHROMASIFT_STRING(kPFPixelFormatSuite, "PF Pixel Format Suite");
CHROMASIFT_CONSTANT(kPFPixelFormatSuiteVersion1, 1);
CHROMASIFT_STRING(kPFParamUtilsSuite, "PF Param Utils Suite");
CHROMASIFT_STRING(kPFChannelSuite1, "PF AE Channel Suite");
CHROMASIFT_CONSTANT(kPFChannelSuiteVersion1, 1);
CHROMASIFT_STRING(kSPBasicSuite, "SP Basic Suite");
CHROMASIFT_CONSTANT(kSPBasicSuiteVersion, 4);
// The constant's name ends in Version1 but its value is 2, so the number must not be inferred from
// the name.
CHROMASIFT_CONSTANT(kPFParamUtilsSuiteVersion1, 2);
CHROMASIFT_CONSTANT(PF_PLUG_IN_VERSION, 13);
CHROMASIFT_CONSTANT(PF_PLUG_IN_SUBVERS, 28);
CHROMASIFT_CONSTANT(PF_MAX_EFFECT_NAME_LEN, 31);
CHROMASIFT_CONSTANT(PF_MAX_EFFECT_MSG_LEN, 255);
CHROMASIFT_CONSTANT(PF_MAX_PARAM_VALUE_LEN, 31);
CHROMASIFT_CONSTANT(PF_MAX_PARAM_DESCRIPTION_LEN, 31);
CHROMASIFT_CONSTANT(PF_CHANNEL_NAME_LEN, 63);
CHROMASIFT_CONSTANT(PF_Err_INVALID_INDEX, 513);
CHROMASIFT_CONSTANT(PF_Err_INVALID_CALLBACK, 515);
CHROMASIFT_CONSTANT(PF_Err_CANNOT_PARSE_KEYFRAME_TEXT, 518);
CHROMASIFT_CONSTANT(PF_Cmd_RESERVED1, 25);
CHROMASIFT_CONSTANT(PF_Cmd_RESERVED2, 26);
CHROMASIFT_CONSTANT(PF_Cmd_RESERVED3, 27);
CHROMASIFT_CONSTANT(PF_Cmd_GET_FLATTENED_SEQUENCE_DATA, 28);
CHROMASIFT_CONSTANT(PF_Cmd_TRANSLATE_PARAMS_TO_PREFS, 29);
CHROMASIFT_CONSTANT(PF_Cmd_RESERVED4, 30);
CHROMASIFT_CONSTANT(PF_Cmd_SMART_RENDER_GPU, 31);
CHROMASIFT_CONSTANT(PF_Cmd_GPU_DEVICE_SETUP, 32);
CHROMASIFT_CONSTANT(PF_Cmd_GPU_DEVICE_SETDOWN, 33);
// One past the last command: the numbers run without a gap from 0 to 33.
CHROMASIFT_CONSTANT(PF_Cmd_NUM_CMDS, 34);
CHROMASIFT_CONSTANT(PF_Param_RESERVED, -1);
CHROMASIFT_CONSTANT(PF_Param_FIX_SLIDER, 2);
CHROMASIFT_CONSTANT(PF_Param_CUSTOM, 8);
CHROMASIFT_CONSTANT(PF_Param_NO_DATA, 9);
CHROMASIFT_CONSTANT(PF_Param_ARBITRARY_DATA, 11);
CHROMASIFT_CONSTANT(PF_Param_PATH, 12);
CHROMASIFT_CONSTANT(PF_Param_BUTTON, 15);
CHROMASIFT_CONSTANT(PF_Param_POINT_3D, 18);
CHROMASIFT_CONSTANT(PF_ParamFlag_COLLAPSE_TWIRLY, 32);
CHROMASIFT_CONSTANT(PF_LayerDefault_MYSELF, -1);
CHROMASIFT_CONSTANT(PF_WorldFlag_WRITEABLE, 2);
CHROMASIFT_CONSTANT(PF_Field_UPPER, 1);
CHROMASIFT_CONSTANT(PF_Field_LOWER, 2);
CHROMASIFT_CONSTANT(PF_ChannelMask_ALPHA, 1);
CHROMASIFT_CONSTANT(PF_ChannelMask_RED, 2);
CHROMASIFT_CONSTANT(PF_ChannelMask_GREEN, 4);
CHROMASIFT_CONSTANT(PF_ChannelMask_BLUE, 8);
CHROMASIFT_CONSTANT(PF_RenderOutputFlag_GPU_RENDER_POSSIBLE, 2);
CHROMASIFT_CONSTANT(PF_OutFlag2_SUPPORTS_THREADED_RENDERING, 134217728);
CHROMASIFT_CONSTANT(PF_OutFlag_PIX_INDEPENDENT, 1024);
CHROMASIFT_CONSTANT(PF_OutFlag_USE_OUTPUT_EXTENT, 64);
CHROMASIFT_CONSTANT(PF_OutFlag_I_EXPAND_BUFFER, 512);
CHROMASIFT_CONSTANT(PF_ChangeFlag_NONE, 0);
CHROMASIFT_CONSTANT(PF_PUI_NONE, 0);
CHROMASIFT_CONSTANT(PF_PUI_INVISIBLE, 512);
}  // namespace

// The body has nothing to test, since a failed static_assert above already stops the build. It
// makes the checks appear in the test run's results.
TEST(InterfaceLayout, EverySlotAndConstantIsTheHosts) {
    SUCCEED();
}
