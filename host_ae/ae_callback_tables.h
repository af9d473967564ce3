/*
 * Describes the functions the host lends the effect as records of C function pointers, so a call
 * through a member jumps straight into the host. PF_InData, handed over with each command, is the
 * way in: it holds the interaction table by value and points to the utility table and the basic
 * suite. The basic suite in turn yields further suites by name and version. A member's offset is
 * its whole identity here, so inserting, dropping or resizing one makes the members after it call
 * the wrong host function without a compile error.
 */
#pragma once
// The host's callback tables and the basic suite, slot for slot. Slots the system never calls keep
// their place and their signature, so that each slot it does call is the host's.

#include <cstddef>
#include <cstdint>

#include "host_ae/ae_param_records.h"
#include "host_ae/ae_world_records.h"

extern "C" {

// Declared but not defined, because the record embeds PF_InteractCallbacks and so its header has
// to include this one. The iterate slots take it by pointer, for which the incomplete type is
// enough.
struct PF_InData;

// The host calls this once per pixel and passes refcon through untouched, which is how a plain C
// function reaches the caller's state. Calls may run on several threads at once, so whatever
// refcon points to needs its own protection if it is written.
typedef PF_Err (*PF_IteratePixel8Func)(void* refcon, A_long x, A_long y, PF_Pixel* in,
                                       PF_Pixel* out);
typedef PF_Err (*PF_IteratePixel16Func)(void* refcon, A_long x, A_long y, PF_Pixel16* in,
                                        PF_Pixel16* out);
// The function iterate_generic calls: (refcon, thread index, iteration, iteration count).
typedef PF_Err (*PF_IterateGenericFunc)(void* refcon, A_long thread_index, A_long iteration,
                                        A_long iteration_count);

// Embedded in PF_InData, so its size fixes the offset of the fields behind it: 9 functions, 3 and
// 10 reserved pointers make 22 slots of 8 bytes, and utils follows at offset 176.
typedef struct {
    // Fills the caller's param with the value at another time, which is what_time / time_scale
    // seconds: 48 at a scale of 24 is second 2. A successful checkout has to be returned through
    // checkin_param with the same record.
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time,
                             A_long time_step, A_u_long time_scale, PF_ParamDef* param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef* param);
    // index -1 appends the parameter
    PF_Err (*add_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def);
    PF_Err (*abort)(PF_ProgPtr effect_ref);
    // a non-zero result asks the effect to stop (PF_Interrupt_CANCEL when the user cancels)
    PF_Err (*progress)(PF_ProgPtr effect_ref, A_long done, A_long total);
    PF_Err (*register_ui)(PF_ProgPtr effect_ref, PF_CustomUIInfo* info);
    PF_Err (*checkout_layer_audio)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long start_time,
                                   A_long duration, A_u_long time_scale, PF_UFixed rate,
                                   A_long bytes_per_sample, A_long num_channels, A_long format,
                                   PF_LayerAudio* audio);
    // Takes the audio object by value where the checkout wrote it through a pointer; pointers
    // obtained from get_audio_data must not be used after this call.
    PF_Err (*checkin_layer_audio)(PF_ProgPtr effect_ref, PF_LayerAudio audio);
    PF_Err (*get_audio_data)(PF_ProgPtr effect_ref, PF_LayerAudio audio, PF_SndSamplePtr* data,
                             A_long* num_samples, PF_UFixed* rate, A_long* bytes_per_sample,
                             A_long* num_channels, A_long* format);
    // The reserved slots are full pointers, not 32-bit values; they count for 104 of the table's
    // 176 bytes.
    void* reserved_str[3];
    void* reserved[10];
} PF_InteractCallbacks;

// Lies by value inside PF_UtilCallbacks. Its 19 function pointers take 152 bytes, the A_long at
// the end 4, and alignment to 8 pads the record to 160.
typedef struct {
    A_FpLong (*atan)(A_FpLong);
    A_FpLong (*atan2)(A_FpLong, A_FpLong);
    A_FpLong (*ceil)(A_FpLong);
    A_FpLong (*cos)(A_FpLong);
    A_FpLong (*exp)(A_FpLong);
    A_FpLong (*fabs)(A_FpLong);
    A_FpLong (*floor)(A_FpLong);
    A_FpLong (*fmod)(A_FpLong, A_FpLong);
    A_FpLong (*hypot)(A_FpLong, A_FpLong);
    A_FpLong (*log)(A_FpLong);
    A_FpLong (*log10)(A_FpLong);
    A_FpLong (*pow)(A_FpLong, A_FpLong);
    A_FpLong (*sin)(A_FpLong);
    A_FpLong (*sqrt)(A_FpLong);
    A_FpLong (*tan)(A_FpLong);
    // formats into a buffer of 256 bytes (PF_MAX_EFFECT_MSG_LEN and its terminator)
    int (*sprintf)(A_char* buffer, const A_char* format, ...);
    // Has no length argument, so the destination must already have room for the source and its
    // terminator.
    A_char* (*strcpy)(A_char* destination, const A_char* source);
    A_FpLong (*asin)(A_FpLong);
    A_FpLong (*acos)(A_FpLong);
    A_long ansi_procs[1];
} PF_ANSICallbacks;

// Colour conversions; the system calls none of them.
typedef struct {
    void* slots[8];
} PF_ColorCallbacks;

// Reached through the utils pointer of PF_InData, which has to be tested for null first. Most
// slots take effect_ref from the same PF_InData as their first argument, while the iterate family
// takes the PF_InData itself.
typedef struct _PF_UtilCallbacks {
    PF_Err (*begin_sampling)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_SampPB*);
    PF_Err (*subpixel_sample)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel*);
    PF_Err (*area_sample)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel*);
    // A data pointer in place of a function pointer keeps the slot's 8 bytes, so end_sampling
    // stays at offset 32.
    void* get_batch_func_is_deprecated;
    PF_Err (*end_sampling)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_SampPB*);
    PF_Err (*composite_rect)(PF_ProgPtr, PF_Rect*, A_long, PF_EffectWorld*, A_long, A_long,
                             PF_Field, PF_XferMode, PF_EffectWorld*);
    PF_Err (*blend)(PF_ProgPtr, const PF_EffectWorld*, const PF_EffectWorld*, PF_Fixed,
                    PF_EffectWorld*);
    PF_Err (*convolve)(PF_ProgPtr, PF_EffectWorld*, const PF_Rect*, PF_KernelFlags, A_long, void*,
                       void*, void*, void*, PF_EffectWorld*);
    PF_Err (*copy)(PF_ProgPtr, PF_EffectWorld*, PF_EffectWorld*, PF_Rect*, PF_Rect*);
    PF_Err (*fill)(PF_ProgPtr, const PF_Pixel*, const PF_Rect*, PF_EffectWorld*);
    PF_Err (*gaussian_kernel)(PF_ProgPtr, A_FpLong, PF_KernelFlags, A_FpLong, A_long*, void*);
    // The two A_long values are the progress range this pass reports within, followed by source,
    // area, refcon, pixel function and destination. The 8-bit variant must get 8-bit worlds, since
    // the function receives typed pixel pointers.
    PF_Err (*iterate)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, void*,
                      PF_IteratePixel8Func, PF_EffectWorld*);
    PF_Err (*premultiply)(PF_ProgPtr, A_long, PF_EffectWorld*);
    PF_Err (*premultiply_color)(PF_ProgPtr, PF_EffectWorld*, const PF_Pixel*, A_long,
                                PF_EffectWorld*);
    // The world record belongs to the caller and the host fills it in; its pixels stay allocated
    // until dispose_world gets the same record.
    PF_Err (*new_world)(PF_ProgPtr, A_long, A_long, PF_NewWorldFlags, PF_EffectWorld*);
    PF_Err (*dispose_world)(PF_ProgPtr, PF_EffectWorld*);
    PF_Err (*iterate_origin)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                             const PF_Point*, void*, PF_IteratePixel8Func, PF_EffectWorld*);
    PF_Err (*iterate_lut)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, A_u_char*,
                          A_u_char*, A_u_char*, A_u_char*, PF_EffectWorld*);
    PF_Err (*transfer_rect)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_Field, const PF_Rect*,
                            const PF_EffectWorld*, const PF_CompositeMode*, const PF_MaskWorld*,
                            A_long, A_long, PF_EffectWorld*);
    PF_Err (*transform_world)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_Field, const PF_EffectWorld*,
                              const PF_CompositeMode*, const PF_MaskWorld*, const PF_FloatMatrix*,
                              A_long, PF_Boolean, const PF_Rect*, PF_EffectWorld*);
    // A handle points to the host's master pointer, so the data is reached through
    // host_lock_handle and the address it returns is good until the matching unlock. Check the new
    // handle for null before locking it.
    PF_Handle (*host_new_handle)(A_u_longlong size);
    void* (*host_lock_handle)(PF_Handle handle);
    void (*host_unlock_handle)(PF_Handle handle);
    void (*host_dispose_handle)(PF_Handle handle);
    PF_Err (*get_callback_addr)(PF_ProgPtr, PF_Quality, PF_ModeFlags, PF_CallbackID,
                                PF_CallbackFunc*);
    PF_Err (*app)(PF_ProgPtr, A_long, ...);
    // Held by value, not by pointer. The 26 slots before it put it at offset 208; with 160 bytes
    // here and 64 for colorCB, get_platform_data lands at 432.
    PF_ANSICallbacks ansi;
    PF_ColorCallbacks colorCB;
    PF_Err (*get_platform_data)(PF_ProgPtr, PF_PlatDataID, void*);
    A_u_longlong (*host_get_handle_size)(PF_Handle handle);
    PF_Err (*iterate_origin_non_clip_src)(PF_InData*, A_long, A_long, PF_EffectWorld*,
                                          const PF_Rect*, const PF_Point*, void*,
                                          PF_IteratePixel8Func, PF_EffectWorld*);
    // iterations PF_Iterations_ONCE_PER_PROCESSOR calls fn once on each thread the host renders on
    PF_Err (*iterate_generic)(A_long iterations, void* refcon, PF_IterateGenericFunc fn);
    // The size comes first and the handle is passed by address, because the host may replace it;
    // use the updated handle afterwards, not a saved copy.
    PF_Err (*host_resize_handle)(A_u_longlong new_size, PF_Handle* handle);
    // The 16-bit twins sit here at the end, apart from their 8-bit counterparts, and differ from
    // them in the pixel type. They cannot be moved beside them without shifting the slots between.
    PF_Err (*subpixel_sample16)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel16*);
    PF_Err (*area_sample16)(PF_ProgPtr, PF_Fixed, PF_Fixed, const PF_SampPB*, PF_Pixel16*);
    PF_Err (*fill16)(PF_ProgPtr, const PF_Pixel16*, const PF_Rect*, PF_EffectWorld*);
    PF_Err (*premultiply_color16)(PF_ProgPtr, PF_EffectWorld*, const PF_Pixel16*, A_long,
                                  PF_EffectWorld*);
    PF_Err (*iterate16)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*, void*,
                        PF_IteratePixel16Func, PF_EffectWorld*);
    PF_Err (*iterate_origin16)(PF_InData*, A_long, A_long, PF_EffectWorld*, const PF_Rect*,
                               const PF_Point*, void*, PF_IteratePixel16Func, PF_EffectWorld*);
    PF_Err (*iterate_origin_non_clip_src16)(PF_InData*, A_long, A_long, PF_EffectWorld*,
                                            const PF_Rect*, const PF_Point*, void*,
                                            PF_IteratePixel16Func, PF_EffectWorld*);
    // Turn the untyped pixel pointer into a typed one, with one slot per depth. Test the returned
    // pointer as well as the error code before using it.
    PF_Err (*get_pixel_data8)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel8**);
    PF_Err (*get_pixel_data16)(PF_EffectWorld*, PF_PixelPtr, PF_Pixel16**);
    A_long reserved[1];
} PF_UtilCallbacks;

// AcquireSuite hands back an untyped pointer that the caller casts to the suite's record, so the
// compiler cannot notice a version that does not match the record. Each successful acquire needs a
// ReleaseSuite with the same name and version.
typedef struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, std::int32_t version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, std::int32_t version);
    SPBoolean (*IsEqual)(const char* token1, const char* token2);
    // Memory from here goes back through FreeBlock, not through free or delete, as it comes from
    // the host's allocator.
    SPErr (*AllocateBlock)(std::size_t size, void** block);
    SPErr (*FreeBlock)(void* block);
    SPErr (*ReallocateBlock)(void* block, std::size_t new_size, void** new_block);
    SPErr (*Undefined)(void);
} SPBasicSuite;

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

}  // extern "C"
