#pragma once
// A parameter as the host hands it over (PF_ParamDef) with the value records of its kinds. The id
// and the change flags share their four bytes: the id matters when a parameter is added, the
// change flags when the effect changes a value.

#include "host_ae/ae_constants.h"
#include "host_ae/ae_world_records.h"

extern "C" {

typedef struct {
    PF_ParamValue value;
    A_char value_str[PF_MAX_PARAM_VALUE_LEN + 1];
    A_char value_desc[PF_MAX_PARAM_DESCRIPTION_LEN + 1];
    PF_ParamValue valid_min, valid_max;
    PF_ParamValue slider_min, slider_max;
    PF_ParamValue dephault;
} PF_SliderDef;

typedef struct {
    PF_FpLong value;
    PF_FpLong phase;
    A_char value_desc[PF_MAX_PARAM_DESCRIPTION_LEN + 1];
    PF_FpShort valid_min, valid_max;
    PF_FpShort slider_min, slider_max;
    PF_FpShort dephault;
    A_short precision;
    PF_ValueDisplayFlags display_flags;
    PF_FSliderFlags fs_flags;
    PF_FpShort curve_tolerance;
    PF_Boolean useExponent;
    PF_FpShort exponent;
} PF_FloatSliderDef;

typedef struct {
    PF_Fixed value;
    PF_Fixed dephault;
    PF_Fixed valid_min, valid_max;
} PF_AngleDef;

typedef struct {
    PF_ParamValue value;
    PF_Boolean dephault;
    A_char reserved;
    A_short reserved1;
    union {
        const A_char* nameptr;  // the label beside the box
    } u;
} PF_CheckBoxDef;

typedef struct {
    PF_Pixel value;
    PF_Pixel dephault;
} PF_ColorDef;

typedef struct {
    PF_Fixed x_value, y_value;
    A_char reserved[3];
    PF_Boolean restrict_bounds;
    PF_Fixed x_dephault, y_dephault;
} PF_PointDef;

typedef struct {
    PF_ParamValue value;  // entry number, counted from 1
    A_short num_choices;
    A_short dephault;
    union {
        const A_char* namesptr;  // entries joined by "|"; the host copies them at registration
    } u;
} PF_PopupDef;

// Kinds the system never registers: only their size and alignment matter here.
typedef struct {
    alignas(4) A_char bytes[92];
} PF_FixedSliderDef;
typedef struct {
    alignas(8) A_char bytes[32];
} PF_ArbitraryDef;
typedef struct PF_PathDef {
    alignas(4) A_char bytes[12];
} PF_PathDef;
typedef struct {
    alignas(8) A_char bytes[16];
} PF_ButtonDef;
typedef struct {
    alignas(8) A_char bytes[64];
} PF_Point3DDef;

typedef union {
    PF_LayerDef ld;
    PF_SliderDef sd;
    PF_FixedSliderDef fd;
    PF_AngleDef ad;
    PF_CheckBoxDef bd;
    PF_ColorDef cd;
    PF_PointDef td;
    PF_PopupDef pd;
    PF_FloatSliderDef fs_d;
    PF_ArbitraryDef arb_d;
    PF_PathDef path_d;
    PF_ButtonDef button_d;
    PF_Point3DDef point3d_d;
} PF_ParamDefUnion;

typedef struct PF_ParamDef {
    union {
        A_long id;                    // the parameter's id, given when it is added
        PF_ChangeFlags change_flags;  // set by the effect when it changes the value
    } uu;
    PF_ParamUIFlags ui_flags;
    A_short ui_width;
    A_short ui_height;
    PF_ParamType param_type;
    A_char name[PF_MAX_EFFECT_PARAM_NAME_LEN + 1];
    PF_ParamFlags flags;
    A_long unused;
    PF_ParamDefUnion u;
} PF_ParamDef;
typedef PF_ParamDef* PF_ParamDefPtr;
typedef PF_ParamDef** PF_ParamDefH;
typedef PF_ParamDef** PF_ParamList;

typedef struct {
    PF_ParamIndex param_index;
} PF_UserChangedParamExtra;

}  // extern "C"
