/*
 * Supplies the numbers that host and effect exchange in the call records: the command that selects
 * the work, the result code that answers it, and the flags and kinds stored in the fields. The
 * enumerations have fixed underlying types matching the fields they go into, so widths do not
 * depend on the compiler. The flag types are plain integers, so the compiler does not catch a flag
 * stored in the wrong field.
 */
#pragma once
// The interface's command numbers, result codes, flags, kinds and codes: the hosts' values.

#include "host_ae/ae_basic_types.h"

extern "C" {

// The fixed underlying type makes the argument 4 bytes wide and lets it hold a number without an
// enumerator, so a switch over commands needs a default branch.
enum PF_Cmd : A_long {
    PF_Cmd_ABOUT = 0,
    PF_Cmd_GLOBAL_SETUP = 1,
    PF_Cmd_UNUSED_0 = 2,
    PF_Cmd_GLOBAL_SETDOWN = 3,
    PF_Cmd_PARAMS_SETUP = 4,
    PF_Cmd_SEQUENCE_SETUP = 5,
    PF_Cmd_SEQUENCE_RESETUP = 6,
    PF_Cmd_SEQUENCE_FLATTEN = 7,
    PF_Cmd_SEQUENCE_SETDOWN = 8,
    PF_Cmd_DO_DIALOG = 9,
    PF_Cmd_FRAME_SETUP = 10,
    PF_Cmd_RENDER = 11,
    PF_Cmd_FRAME_SETDOWN = 12,
    PF_Cmd_USER_CHANGED_PARAM = 13,
    PF_Cmd_UPDATE_PARAMS_UI = 14,
    PF_Cmd_EVENT = 15,
    PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
    PF_Cmd_COMPLETELY_GENERAL = 17,
    PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
    PF_Cmd_AUDIO_RENDER = 19,
    PF_Cmd_AUDIO_SETUP = 20,
    PF_Cmd_AUDIO_SETDOWN = 21,
    PF_Cmd_ARBITRARY_CALLBACK = 22,
    PF_Cmd_SMART_PRE_RENDER = 23,
    PF_Cmd_SMART_RENDER = 24,
    PF_Cmd_RESERVED1 = 25,
    PF_Cmd_RESERVED2 = 26,
    PF_Cmd_RESERVED3 = 27,
    PF_Cmd_GET_FLATTENED_SEQUENCE_DATA = 28,
    PF_Cmd_TRANSLATE_PARAMS_TO_PREFS = 29,
    PF_Cmd_RESERVED4 = 30,
    PF_Cmd_SMART_RENDER_GPU = 31,
    PF_Cmd_GPU_DEVICE_SETUP = 32,
    PF_Cmd_GPU_DEVICE_SETDOWN = 33,
    // The number of commands, one past the last code 33, and not a command itself.
    PF_Cmd_NUM_CMDS = 34,
};

// Cancellation shares the numbering with the errors, so a test for non-zero catches both; compare
// with PF_Interrupt_CANCEL where a user's stop has to be told from a failure.
enum : PF_Err {
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
    PF_Err_INVALID_INDEX = 513,
    PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
    PF_Err_INVALID_CALLBACK = 515,
    PF_Err_BAD_CALLBACK_PARAM = 516,
    PF_Interrupt_CANCEL = 517,
    PF_Err_CANNOT_PARSE_KEYFRAME_TEXT = 518,
};

// After Effects compares the flags answered at global setup with those in the module's resource,
// so a change here in use must be made in both places.
enum : PF_OutFlags {
    PF_OutFlag_USE_OUTPUT_EXTENT = 1 << 6,
    PF_OutFlag_I_EXPAND_BUFFER = 1 << 9,
    PF_OutFlag_PIX_INDEPENDENT = 1 << 10,
    PF_OutFlag_DEEP_COLOR_AWARE = 1 << 25,
    PF_OutFlag_SEND_UPDATE_PARAMS_UI = 1 << 26,
};
// These bits belong in out_flags2. Bit 10 shows the danger of mixing the words: 0x400 means smart
// rendering here but PIX_INDEPENDENT in out_flags.
enum : PF_OutFlags2 {
    PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS = 1 << 0,
    PF_OutFlag2_REVEALS_ZERO_ALPHA = 1 << 7,
    PF_OutFlag2_SUPPORTS_SMART_RENDER = 1 << 10,
    PF_OutFlag2_FLOAT_COLOR_AWARE = 1 << 12,
    PF_OutFlag2_SUPPORTS_THREADED_RENDERING = 1 << 27,
};
enum : PF_ParamFlags {
    PF_ParamFlag_CANNOT_TIME_VARY = 0x2,
    PF_ParamFlag_START_COLLAPSED = 0x20,
    // The same bit as START_COLLAPSED, so the two names cannot be told apart when the flags are
    // read back.
    PF_ParamFlag_COLLAPSE_TWIRLY = 0x20,
    PF_ParamFlag_SUPERVISE = 0x40,
};
enum : PF_ParamUIFlags { PF_PUI_NONE = 0, PF_PUI_DISABLED = 0x20, PF_PUI_INVISIBLE = 0x200 };
// Shares its storage with the parameter id: an id of 3 read as change flags would have this bit
// set. Assign the field rather than or-ing into it.
enum : PF_ChangeFlags { PF_ChangeFlag_NONE = 0, PF_ChangeFlag_CHANGED_VALUE = 0x1 };
enum : PF_WorldFlags { PF_WorldFlag_DEEP = 0x1, PF_WorldFlag_WRITEABLE = 0x2 };
enum : A_long { PF_LayerDefault_MYSELF = -1, PF_LayerDefault_NONE = 0 };
enum : PF_Field { PF_Field_FRAME = 0, PF_Field_UPPER = 1, PF_Field_LOWER = 2 };
enum : PF_ChannelMask {
    PF_ChannelMask_ALPHA = 0x1,
    PF_ChannelMask_RED = 0x2,
    PF_ChannelMask_GREEN = 0x4,
    PF_ChannelMask_BLUE = 0x8,
    // The union of the four channel bits: 1 + 2 + 4 + 8 = 15.
    PF_ChannelMask_ARGB = 0xF,
};
enum : PF_RenderOutputFlags {
    PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS = 0x1,
    PF_RenderOutputFlag_GPU_RENDER_POSSIBLE = 0x2,
};
// iterate_generic calls its function once on each thread the host renders on.
enum : A_long { PF_Iterations_ONCE_PER_PROCESSOR = -1 };

// Selects which member of PF_ParamDefUnion is valid, for example FLOAT_SLIDER for fs_d and POPUP
// for pd; reading another member reinterprets its bytes. The values jump from 15 to 18, so they
// are no dense table index.
enum : PF_ParamType {
    PF_Param_RESERVED = -1,
    PF_Param_LAYER = 0,
    PF_Param_SLIDER = 1,
    PF_Param_FIX_SLIDER = 2,
    PF_Param_ANGLE = 3,
    PF_Param_CHECKBOX = 4,
    PF_Param_COLOR = 5,
    PF_Param_POINT = 6,
    PF_Param_POPUP = 7,
    PF_Param_CUSTOM = 8,
    PF_Param_NO_DATA = 9,
    PF_Param_FLOAT_SLIDER = 10,
    PF_Param_ARBITRARY_DATA = 11,
    PF_Param_PATH = 12,
    PF_Param_GROUP_START = 13,
    PF_Param_GROUP_END = 14,
    PF_Param_BUTTON = 15,
    PF_Param_POINT_3D = 18,
};

// Lengths without the terminator. The arrays add one, so a name field has 32 bytes and takes at
// most 31 characters.
enum {
    PF_MAX_EFFECT_NAME_LEN = 31,
    PF_MAX_EFFECT_MSG_LEN = 255,
    PF_MAX_EFFECT_PARAM_NAME_LEN = 31,
    PF_MAX_PARAM_VALUE_LEN = 31,
    PF_MAX_PARAM_DESCRIPTION_LEN = 31,
    PF_CHANNEL_NAME_LEN = 63,
};

// Four-character codes: the first character is the most significant byte.
constexpr A_long PF_FourCharCode(char a, char b, char c, char d) {
    // Going through A_u_char first stops a char of 0x80 or more from sign-extending over the
    // higher bytes. 'P', 'r', 'M', 'r' gives 0x50724D72. PrPixelFormat runs the other way, lowest
    // byte first, so this function does not produce its codes.
    return A_long((A_u_long(A_u_char(a)) << 24) | (A_u_long(A_u_char(b)) << 16) |
                  (A_u_long(A_u_char(c)) << 8) | A_u_long(A_u_char(d)));
}

// The application id of Premiere Pro; any other value is After Effects.
constexpr A_long PF_ApplId_PREMIERE = PF_FourCharCode('P', 'r', 'M', 'r');

constexpr PF_ChannelType PF_ChannelType_DEPTH = PF_FourCharCode('D', 'P', 'T', 'H');
// Names the element type of channel data, in a descriptor, a checkout request and the resulting
// chunk.
constexpr PF_DataType PF_DataType_FLOAT = PF_FourCharCode('F', 'L', 'T', '4');
constexpr PF_DataType PF_DataType_DOUBLE = PF_FourCharCode('D', 'B', 'L', '8');

// The effect API version the module declares (its resource's "eSVR").
enum { PF_PLUG_IN_VERSION = 13, PF_PLUG_IN_SUBVERS = 28 };

}  // extern "C"
