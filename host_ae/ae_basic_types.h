#pragma once
// The interface's scalar types, as the hosts' compilers lay them out. Two differ between the
// targets: PF_Boolean is unsigned on Linux and a plain char on Windows, SPBoolean one byte on
// Linux and four on Windows. Handles are pointers to the host's master pointer.

#include <cstdint>

extern "C" {

typedef std::int32_t A_long;
typedef std::uint32_t A_u_long;
typedef std::int16_t A_short;
typedef std::uint16_t A_u_short;
typedef char A_char;
typedef std::uint8_t A_u_char;
typedef std::uint8_t A_Boolean;
typedef double A_FpLong;
typedef float A_FpShort;
typedef std::uint64_t A_u_longlong;
typedef std::intptr_t A_intptr_t;

typedef std::int32_t PF_Fixed;    // 16.16 fixed point
typedef std::uint32_t PF_UFixed;  // 16.16 fixed point, unsigned
typedef double PF_FpLong;
typedef float PF_FpShort;
#ifdef _WIN32
typedef char PF_Boolean;
typedef std::int32_t SPBoolean;
typedef void** PF_Handle;
#else
typedef std::uint8_t PF_Boolean;
typedef std::uint8_t SPBoolean;
typedef char** PF_Handle;
#endif
typedef std::int32_t PF_Err;
typedef std::int32_t SPErr;
typedef std::int32_t PF_ParamType;
typedef std::int32_t PF_ParamIndex;
typedef std::int32_t PF_ParamValue;
typedef std::int32_t PF_ParamFlags;
typedef std::int32_t PF_ParamUIFlags;
typedef std::int32_t PF_ChangeFlags;
typedef std::int16_t PF_ValueDisplayFlags;
typedef std::uint32_t PF_FSliderFlags;
typedef std::int32_t PF_Quality;
typedef std::int32_t PF_ModeFlags;
typedef std::int32_t PF_Field;
typedef std::int32_t PF_InFlags;
typedef std::int32_t PF_OutFlags;
typedef std::int32_t PF_OutFlags2;
typedef std::int32_t PF_WorldFlags;
typedef std::int32_t PF_ChannelMask;
typedef std::int16_t PF_RenderOutputFlags;
typedef std::int32_t PF_GPU_Framework;
typedef std::int32_t PF_ChannelType;
typedef std::int32_t PF_DataType;
typedef std::int32_t PF_ChannelIndex;
typedef std::int32_t PF_CallbackID;
typedef std::int32_t PF_PlatDataID;
typedef std::int32_t PF_NewWorldFlags;
typedef std::int32_t PF_XferMode;
typedef std::uint32_t PF_KernelFlags;
typedef std::int32_t PF_TimeDir;
typedef std::int32_t PF_KeyIndex;
typedef std::int32_t PF_PixelFormat;
typedef std::int16_t PF_SoundChannels;
typedef std::int16_t PF_SoundFormat;
typedef std::int16_t PF_SoundSampleSize;
typedef void* PF_SndSamplePtr;
// Deep-colour-aware effects see pixel data as an untyped pointer.
typedef void* PF_PixelPtr;

// Premiere Pro's pixel formats: the code's bytes, lowest first, spell the name. The compilers
// both targets use give the enum an unsigned underlying type.
enum PrPixelFormat : std::uint32_t {
    PrPixelFormat_BGRA_4444_8u = 0x61726762,   // "bgra"
    PrPixelFormat_BGRA_4444_16u = 0x61726742,  // "Bgra"
    PrPixelFormat_BGRA_4444_32f = 0x61724742,  // "BGra"
};

// Host objects the effect only passes back.
struct PF_ProgressInfo;
typedef PF_ProgressInfo* PF_ProgPtr;
struct _PF_LayerAudio;
typedef _PF_LayerAudio* PF_LayerAudio;
struct PF_YouMustCastThisToActualFunctionType;
typedef PF_YouMustCastThisToActualFunctionType* PF_CallbackFunc;

}  // extern "C"
