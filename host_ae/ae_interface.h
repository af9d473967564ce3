#pragma once
// The subset of the host's effect plug-in interface that this system uses, declared by us.
// Values that the hosts define (command numbers, error codes, flags, type codes) are theirs;
// every record layout here is our own and only has to agree between the module and the
// simulated host, which both include this header. Keep these C records at the edge: C++ classes
// read them, nothing passes them further on.

#include <cstdint>

extern "C" {

typedef std::int32_t A_long;
typedef std::uint32_t A_u_long;
typedef std::int16_t A_short;
typedef std::uint8_t A_u_char;
typedef std::uint64_t A_u_longlong;
typedef std::int32_t PF_Fixed;  // 16.16 fixed point
typedef double PF_FpLong;
typedef float PF_FpShort;
typedef std::uint8_t PF_Boolean;
typedef std::int32_t PF_Err;
typedef std::int32_t SPErr;
typedef std::int32_t PF_ParamType;
typedef std::int32_t PF_ParamIndex;
typedef std::uint32_t PrPixelFormat;
typedef std::uint32_t PF_ChannelType;
typedef std::uint32_t PF_DataType;

// Opaque host objects.
struct PF_ProgressInfo;
typedef PF_ProgressInfo* PF_ProgPtr;
struct PF_HandleObject;
typedef PF_HandleObject* PF_Handle;

// ---- commands --------------------------------------------------------------------------------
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
};

// ---- result codes ----------------------------------------------------------------------------
enum : PF_Err {
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
    PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
    PF_Err_BAD_CALLBACK_PARAM = 516,
    PF_Interrupt_CANCEL = 517,
};

// ---- flags -----------------------------------------------------------------------------------
enum : A_long {
    PF_OutFlag_DEEP_COLOR_AWARE = 1 << 25,
    PF_OutFlag_SEND_UPDATE_PARAMS_UI = 1 << 26,
};
enum : A_long {
    PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS = 1 << 0,
    PF_OutFlag2_REVEALS_ZERO_ALPHA = 1 << 7,
    PF_OutFlag2_SUPPORTS_SMART_RENDER = 1 << 10,
    PF_OutFlag2_FLOAT_COLOR_AWARE = 1 << 12,
};
enum : A_long {
    PF_ParamFlag_CANNOT_TIME_VARY = 0x2,
    PF_ParamFlag_START_COLLAPSED = 0x20,
    PF_ParamFlag_SUPERVISE = 0x40,
};
enum : A_long { PF_PUI_DISABLED = 0x20 };
enum : A_long { PF_ChangeFlag_CHANGED_VALUE = 0x1 };
enum : A_long { PF_WorldFlag_DEEP = 0x1 };
enum : A_long { PF_LayerDefault_NONE = 0 };
enum : A_long { PF_Field_FRAME = 0 };
enum : A_long { PF_ChannelMask_ARGB = 0xF };
enum : A_long { PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS = 0x1 };
enum : A_long { PF_Iterations_ONCE_PER_PROCESSOR = -1 };

enum : PF_ParamType {
    PF_Param_LAYER = 0,
    PF_Param_SLIDER = 1,
    PF_Param_ANGLE = 3,
    PF_Param_CHECKBOX = 4,
    PF_Param_COLOR = 5,
    PF_Param_POINT = 6,
    PF_Param_POPUP = 7,
    PF_Param_FLOAT_SLIDER = 10,
    PF_Param_GROUP_START = 13,
    PF_Param_GROUP_END = 14,
};

// Four-character codes: the first character is the most significant byte.
constexpr A_u_long PF_FourCharCode(char a, char b, char c, char d) {
    return (A_u_long(A_u_char(a)) << 24) | (A_u_long(A_u_char(b)) << 16) |
           (A_u_long(A_u_char(c)) << 8) | A_u_long(A_u_char(d));
}

// The application id of Premiere Pro; any other value is After Effects.
constexpr A_long PF_ApplId_PREMIERE = A_long(0x50724D72);  // "PrMr"

constexpr PF_ChannelType PF_ChannelType_DEPTH = PF_FourCharCode('D', 'P', 'T', 'H');
constexpr PF_DataType PF_DataType_FLOAT = PF_FourCharCode('F', 'L', 'T', '4');
constexpr PF_DataType PF_DataType_DOUBLE = PF_FourCharCode('D', 'B', 'L', '8');

// Premiere Pro pixel formats: the code's bytes, lowest first, spell the name.
constexpr PrPixelFormat PrPixelFormat_BGRA_4444_8u = 0x61726762;   // "bgra"
constexpr PrPixelFormat PrPixelFormat_BGRA_4444_16u = 0x61726742;  // "Bgra"
constexpr PrPixelFormat PrPixelFormat_BGRA_4444_32f = 0x61724742;  // "BGra"

// ---- small records ---------------------------------------------------------------------------
typedef struct {
    A_long left, top, right, bottom;  // right and bottom exclusive
} PF_LRect;

typedef struct {
    A_long num;
    A_u_long den;
} PF_RationalScale;

typedef struct {
    A_long h, v;
} PF_Point;

typedef struct {
    A_short major, minor;
} PF_SpecVersion;

typedef struct {
    A_u_char alpha, red, green, blue;
} PF_Pixel;

// ---- pixel buffers ---------------------------------------------------------------------------
typedef struct PF_LayerDef {
    void* data;       // first byte of row 0; null when the layer has no pixels
    A_long rowbytes;  // bytes from one row to the next; negative for bottom-up rows
    A_long width, height;
    PF_LRect extent_hint;
    A_long world_flags;  // PF_WorldFlag_DEEP for 16-bit channels
    A_long origin_x, origin_y;
    PF_RationalScale pix_aspect_ratio;
    A_long default_layer;  // for a layer parameter: PF_LayerDefault_NONE or the layer itself
    void* host_reserved;
} PF_LayerDef;
typedef PF_LayerDef PF_EffectWorld;

// ---- parameters ------------------------------------------------------------------------------
typedef struct {
    PF_FpLong value;
    PF_FpShort valid_min, valid_max;
    PF_FpShort slider_min, slider_max;
    PF_FpShort default_value;
    A_short precision;
    A_short display_flags;
    PF_FpShort curve_tolerance;
} PF_FloatSliderDef;

typedef struct {
    A_long value;
    char value_text[32];
    char value_description[32];
    A_long valid_min, valid_max;
    A_long slider_min, slider_max;
    A_long default_value;
} PF_SliderDef;

typedef struct {
    PF_Fixed value;
    PF_Fixed default_value;
} PF_AngleDef;

typedef struct {
    A_long value;
    A_long default_value;
    const char* label;
} PF_CheckBoxDef;

typedef struct {
    PF_Pixel value;
    PF_Pixel default_value;
} PF_ColorDef;

typedef struct {
    PF_Fixed x_value, y_value;
    PF_Fixed x_default, y_default;
    PF_Boolean restrict_to_bounds;
} PF_PointDef;

typedef struct {
    A_long value;  // entry number, counted from 1
    A_short num_choices;
    A_short default_value;
    const char* choice_names;  // entries joined by "|"; the host copies them at registration
} PF_PopupDef;

typedef union {
    PF_LayerDef layer;
    PF_SliderDef slider;
    PF_FloatSliderDef float_slider;
    PF_AngleDef angle;
    PF_CheckBoxDef checkbox;
    PF_ColorDef color;
    PF_PointDef point;
    PF_PopupDef popup;
} PF_ParamDefUnion;

enum { PF_MAX_EFFECT_PARAM_NAME_LEN = 31 };

typedef struct PF_ParamDef {
    PF_ParamType param_type;
    char name[PF_MAX_EFFECT_PARAM_NAME_LEN + 1];
    A_long ui_flags;  // PF_PUI_ flags
    A_long ui_width, ui_height;
    A_long flags;  // PF_ParamFlag_ flags
    A_long id;
    A_long change_flags;  // PF_ChangeFlag_ flags
    PF_ParamDefUnion u;
} PF_ParamDef;

typedef struct {
    PF_ParamIndex param_index;
} PF_UserChangedParamExtra;

// ---- host callbacks --------------------------------------------------------------------------
typedef struct {
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time,
                             A_long time_step, A_u_long time_scale, PF_ParamDef* param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef* param);
    // index -1 appends the parameter
    PF_Err (*add_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDef* def);
    // a non-zero result asks the effect to stop (PF_Interrupt_CANCEL when the user cancels)
    PF_Err (*progress)(PF_ProgPtr effect_ref, A_long done, A_long total);
} PF_InteractCallbacks;

typedef PF_Err (*PF_IterateGenericFunc)(void* refcon, A_long thread_index, A_long iteration,
                                        A_long iteration_count);

typedef struct {
    struct {
        int (*sprintf)(char* buffer, const char* format, ...);
    } ansi;
    PF_Handle (*host_new_handle)(A_u_longlong size);
    void* (*host_lock_handle)(PF_Handle handle);
    void (*host_unlock_handle)(PF_Handle handle);
    void (*host_dispose_handle)(PF_Handle handle);
    // iterations PF_Iterations_ONCE_PER_PROCESSOR calls fn once on each thread the host renders on
    PF_Err (*iterate_generic)(A_long iterations, void* refcon, PF_IterateGenericFunc fn);
} PF_UtilCallbacks;

typedef struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, A_long version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, A_long version);
} SPBasicSuite;

// ---- per-call records ------------------------------------------------------------------------
typedef struct PF_InData {
    PF_InteractCallbacks inter;
    PF_UtilCallbacks* utils;  // may be null
    PF_ProgPtr effect_ref;
    PF_SpecVersion version;  // effect API version of the host
    A_long appl_id;
    A_long num_params;
    A_long current_time;
    A_long time_step;
    A_long total_time;
    A_long local_time_step;
    A_u_long time_scale;
    A_long width, height;  // of the input layer at full resolution
    A_long output_origin_x, output_origin_y;
    PF_RationalScale downsample_x, downsample_y;
    PF_RationalScale pixel_aspect_ratio;
    const SPBasicSuite* pica_basicP;
} PF_InData;

typedef struct PF_OutData {
    A_u_long my_version;
    A_long out_flags;
    A_long out_flags2;
    char return_msg[256];
    A_long num_params;
    A_long width, height;
    PF_Point origin;
} PF_OutData;

// ---- smart rendering -------------------------------------------------------------------------
typedef struct {
    PF_LRect rect;
    A_long field;
    A_long channel_mask;
    PF_Boolean preserve_rgb_of_zero_alpha;
} PF_RenderRequest;

typedef struct {
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_RationalScale par;
    A_long solid;
    A_long ref_width, ref_height;
} PF_CheckoutResult;

typedef void (*PF_DeletePreRenderDataFunc)(void* pre_render_data);

typedef struct {
    PF_RenderRequest output_request;
    A_short bitdepth;
} PF_PreRenderInput;

typedef struct {
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_Boolean solid;
    A_long flags;
    void* pre_render_data;  // a PF_Handle of the effect's; handed back in the smart render
    // Called by the host once it no longer needs pre_render_data.
    PF_DeletePreRenderDataFunc delete_pre_render_data_func;
} PF_PreRenderOutput;

typedef struct {
    PF_Err (*checkout_layer)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_id,
                             const PF_RenderRequest* request, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_CheckoutResult* result);
} PF_PreRenderCallbacks;

typedef struct {
    PF_PreRenderInput* input;
    PF_PreRenderOutput* output;
    PF_PreRenderCallbacks* cb;
} PF_PreRenderExtra;

typedef struct {
    PF_RenderRequest output_request;
    A_short bitdepth;  // 8, 16 or 32 bits per channel
    void* pre_render_data;
} PF_SmartRenderInput;

typedef struct {
    // A checked-out world may be null: the layer has no pixels for this frame.
    PF_Err (*checkout_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_id,
                                    PF_EffectWorld** pixels);
    PF_Err (*checkin_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_id);
    PF_Err (*checkout_output)(PF_ProgPtr effect_ref, PF_EffectWorld** output);
} PF_SmartRenderCallbacks;

typedef struct {
    PF_SmartRenderInput* input;
    PF_SmartRenderCallbacks* cb;
} PF_SmartRenderExtra;

// ---- suites ----------------------------------------------------------------------------------
#define kPFPixelFormatSuite "PF Pixel Format Suite"
#define kPFPixelFormatSuiteVersion1 1
#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion2 2
#define kPFChannelSuite1 "PF AE Channel Suite"
#define kPFChannelSuiteVersion1 1

typedef struct {
    PF_Err (*ClearSupportedPixelFormats)(PF_ProgPtr effect_ref);
    PF_Err (*AddSupportedPixelFormat)(PF_ProgPtr effect_ref, PrPixelFormat format);
    PF_Err (*GetPixelFormat)(PF_EffectWorld* world, PrPixelFormat* format);
} PF_PixelFormatSuite1;

typedef struct {
    PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, PF_ParamIndex index,
                               const PF_ParamDef* param);
} PF_ParamUtilsSuite2;

typedef struct {
    A_long opaque[8];
} PF_ChannelRef;

typedef struct {
    PF_ChannelType channel_type;
    char name[64];
    PF_DataType data_type;
    A_long dimension;
} PF_ChannelDesc;

typedef struct {
    PF_ChannelRef channel_ref;
    A_long width, height, dimension, row_bytes;
    PF_DataType data_type;
    PF_Handle data_handle;
    void* data;
} PF_ChannelChunk;

typedef struct {
    PF_Err (*GetLayerChannelCount)(PF_ProgPtr effect_ref, PF_ParamIndex param_index,
                                   A_long* channel_count);
    PF_Err (*GetLayerChannelIndexedRefAndDesc)(PF_ProgPtr effect_ref, PF_ParamIndex param_index,
                                               A_long channel_index, PF_Boolean* found,
                                               PF_ChannelRef* channel_ref,
                                               PF_ChannelDesc* channel_desc);
    PF_Err (*CheckoutLayerChannel)(PF_ProgPtr effect_ref, const PF_ChannelRef* channel_ref,
                                   A_long what_time, A_long duration, A_u_long time_scale,
                                   PF_DataType data_type, PF_ChannelChunk* chunk);
    PF_Err (*CheckinLayerChannel)(PF_ProgPtr effect_ref, const PF_ChannelRef* channel_ref,
                                  PF_ChannelChunk* chunk);
} PF_AEChannelSuite1;

// ---- the module's entry point ----------------------------------------------------------------
typedef PF_Err (*PF_EntryPointFunc)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                    PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // extern "C"
