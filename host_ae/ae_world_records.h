#pragma once
// The small records of the interface and the pixel buffer (PF_LayerDef, alias PF_EffectWorld),
// field for field as the hosts lay them out; reserved fields keep their bytes.

#include "host_ae/ae_basic_types.h"

extern "C" {

typedef struct {
    A_long left, top, right, bottom;  // right and bottom exclusive
} PF_LRect;
typedef PF_LRect PF_Rect;
typedef PF_Rect PF_UnionableRect;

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
typedef PF_Pixel PF_Pixel8;
typedef PF_Pixel PF_UnionablePixel;

typedef struct {
    A_u_short alpha, red, green, blue;
} PF_Pixel16;

typedef struct PF_LayerDef {
    void* reserved0;
    void* reserved1;
    PF_WorldFlags world_flags;  // PF_WorldFlag_DEEP for 16-bit channels
    PF_PixelPtr data;           // first byte of row 0; null when the layer has no pixels
    A_long rowbytes;            // bytes from one row to the next; negative for bottom-up rows
    A_long width;
    A_long height;
    PF_LRect extent_hint;
    void* platform_ref;
    A_long reserved_long1;
    void* reserved_long4;
    PF_RationalScale pix_aspect_ratio;
    void* reserved_long2;
    A_long origin_x;
    A_long origin_y;
    A_long reserved_long3;
    A_long dephault;  // for a layer parameter: PF_LayerDefault_NONE or _MYSELF
} PF_LayerDef;
typedef PF_LayerDef PF_EffectWorld;

typedef struct {
    PF_FpLong rateF;
    PF_SoundChannels num_channels;
    PF_SoundFormat format;
    PF_SoundSampleSize sample_size;
} PF_SoundFormatInfo;

typedef struct {
    PF_SoundFormatInfo fi;
    A_long num_samples;
    void* dataP;
} PF_SoundWorld;

// Records the interface names only behind pointers of callbacks the system never calls.
struct PF_SampPB;
struct PF_CompositeMode;
struct PF_MaskWorld;
struct PF_FloatMatrix;
struct PF_State;
struct A_Time;
struct _PF_CustomUIInfo;
typedef _PF_CustomUIInfo PF_CustomUIInfo;

}  // extern "C"
