/*
 * Declares the host's optional function tables for pixel formats, parameter display and keyframes,
 * and auxiliary layer channels. A table is obtained by passing its name and version to
 * AcquireSuite, casting the result to the record declared here, and releasing it with the same
 * pair. The channel suite works in steps: look up a reference, check the channel out into a chunk,
 * read the data, check it in.
 */
#pragma once
// The suites the system acquires through the basic suite, slot for slot, with their names and
// versions. Version 2 of "PF Param Utils Suite" is the record PF_ParamUtilsSuite1.

#include <cstdint>

#include "host_ae/ae_param_records.h"
#include "host_ae/ae_world_records.h"

extern "C" {

// Name and version together pick the record's layout, so a version number cannot be raised without
// changing the record to match.
#define kPFPixelFormatSuite "PF Pixel Format Suite"
#define kPFPixelFormatSuiteVersion1 1
#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion1 2
#define kPFChannelSuite1 "PF AE Channel Suite"
#define kPFChannelSuiteVersion1 1

// AddSupportedPixelFormat adds to a list, so clear it first to start from a known set. Worlds made
// by NewWorldOfPixelFormat go back through this suite's DisposeWorld.
typedef struct PF_PixelFormatSuite {
    PF_Err (*AddSupportedPixelFormat)(PF_ProgPtr effect_ref, PrPixelFormat format);
    PF_Err (*ClearSupportedPixelFormats)(PF_ProgPtr effect_ref);
    PF_Err (*NewWorldOfPixelFormat)(PF_ProgPtr effect_ref, A_u_long width, A_u_long height,
                                    PF_NewWorldFlags flags, PrPixelFormat format,
                                    PF_EffectWorld* world);
    PF_Err (*DisposeWorld)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
    PF_Err (*GetPixelFormat)(PF_EffectWorld* world, PrPixelFormat* format);
    // The buffer is untyped and must hold one pixel of the given format: four channels take 4
    // bytes at 8 bits, 8 at 16 and 16 at 32.
    PF_Err (*GetBlackForPixelFormat)(PrPixelFormat format, void* pixel);
    PF_Err (*GetWhiteForPixelFormat)(PrPixelFormat format, void* pixel);
    // Takes alpha first, then red, green and blue, whatever order the format stores them in.
    PF_Err (*ConvertColorToPixelFormattedData)(PrPixelFormat format, float alpha, float red,
                                               float green, float blue, void* data);
} PF_PixelFormatSuite;
typedef PF_PixelFormatSuite PF_PixelFormatSuite1;

typedef struct {
    // Takes the record as const: it changes how the parameter is shown, not its value.
    PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, PF_ParamIndex index,
                               const PF_ParamDef* param);
    // The three obsolete slots hold offsets 8 to 24, which keeps PF_IsIdenticalCheckout at 32.
    PF_Err (*PF_GetCurrentStateObsolete)(PF_ProgPtr, PF_State*);
    PF_Err (*PF_HasParamChangedObsolete)(PF_ProgPtr, const PF_State*, PF_ParamIndex, PF_Boolean*);
    PF_Err (*PF_HaveInputsChangedOverTimeSpanObsolete)(PF_ProgPtr, const PF_State*, const A_Time*,
                                                       const A_Time*, PF_Boolean*);
    // Compares two moments, each given as time, step and scale, so they may use different scales:
    // 10 at 24 and 20 at 48 are the same instant.
    PF_Err (*PF_IsIdenticalCheckout)(PF_ProgPtr, PF_ParamIndex, A_long, A_long, A_u_long, A_long,
                                     A_long, A_u_long, PF_Boolean*);
    PF_Err (*PF_FindKeyframeTime)(PF_ProgPtr, PF_ParamIndex, A_long, A_u_long, PF_TimeDir,
                                  PF_Boolean*, PF_KeyIndex*, A_long*, A_u_long*);
    PF_Err (*PF_GetKeyframeCount)(PF_ProgPtr, PF_ParamIndex, PF_KeyIndex*);
    // Pairs with PF_CheckinKeyframe, which must get the same parameter record back.
    PF_Err (*PF_CheckoutKeyframe)(PF_ProgPtr, PF_ParamIndex, PF_KeyIndex, A_long*, A_u_long*,
                                  PF_ParamDef*);
    PF_Err (*PF_CheckinKeyframe)(PF_ProgPtr, PF_ParamDef*);
    PF_Err (*PF_KeyIndexToTime)(PF_ProgPtr, PF_ParamIndex, PF_KeyIndex, A_long*, A_u_long*);
} PF_ParamUtilsSuite1;

// Storage the caller provides and the host fills: 8 values of 8 bytes. Pass it on unchanged.
typedef struct PF_ChannelRef {
    A_intptr_t opaque[8];
} PF_ChannelRef;
typedef PF_ChannelRef* PF_ChannelRefPtr;

typedef struct {
    PF_ChannelType channel_type;
    A_char name[PF_CHANNEL_NAME_LEN + 1];
    PF_DataType data_type;
    A_long dimension;
} PF_ChannelDesc;

// The reference and five 4-byte fields end at 84, so dataH is aligned to 88 and dataPV to 96. Rows
// are row_bytesL bytes apart, so step through them with a byte pointer and not by width.
typedef struct {
    PF_ChannelRef channel_ref;
    A_long widthL;
    A_long heightL;
    A_long dimensionL;
    A_long row_bytesL;
    PF_DataType data_type;
    PF_Handle dataH;
    void* dataPV;
} PF_ChannelChunk;

typedef struct {
    PF_Err (*PF_GetLayerChannelCount)(PF_ProgPtr effect_ref, PF_ParamIndex param_index,
                                      A_long* channel_count);
    PF_Err (*PF_GetLayerChannelIndexedRefAndDesc)(PF_ProgPtr effect_ref, PF_ParamIndex param_index,
                                                  PF_ChannelIndex channel_index, PF_Boolean* found,
                                                  PF_ChannelRef* channel_ref,
                                                  PF_ChannelDesc* channel_desc);
    // A missing channel is reported through found, not necessarily as an error, so test both
    // before using the reference.
    PF_Err (*PF_GetLayerChannelTypedRefAndDesc)(PF_ProgPtr effect_ref, PF_ParamIndex param_index,
                                                PF_ChannelType channel_type, PF_Boolean* found,
                                                PF_ChannelRef* channel_ref,
                                                PF_ChannelDesc* channel_desc);
    PF_Err (*PF_CheckoutLayerChannel)(PF_ProgPtr effect_ref, PF_ChannelRefPtr channel_ref,
                                      A_long what_time, A_long duration, A_u_long time_scale,
                                      PF_DataType data_type, PF_ChannelChunk* chunk);
    // Needs the reference and chunk of the checkout; dataPV must not be read afterwards.
    PF_Err (*PF_CheckinLayerChannel)(PF_ProgPtr effect_ref, PF_ChannelRefPtr channel_ref,
                                     PF_ChannelChunk* chunk);
} PF_ChannelSuite1;

}  // extern "C"
