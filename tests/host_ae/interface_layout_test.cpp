// The hosts' binary layout of every record, callback table and suite the system declares: size
// and alignment, and every field's offset, size and type, on Linux x86-64 and on Windows x64.
// The numbers are the public effect SDK's, compiled for both targets. Checked at compile time; the
// one test below only makes the result show among the others.

#include <gtest/gtest.h>

#include <cstdint>

#include "host_ae/ae_interface.h"
#include "interface_layout_checks.h"

// PF_InData
CHROMASIFT_RECORD(PF_InData, 408, 408, 8, 8);
// The callback table lies inside the record by value, not behind a pointer. Its 176 bytes set the
// offset of everything that follows, so one slot more or less in PF_InteractCallbacks would shift
// the whole of PF_InData by 8.
CHROMASIFT_FIELD(PF_InData, inter, 0, 0, 176);
CHROMASIFT_FIELD(PF_InData, utils, 176, 176, 8);
CHROMASIFT_FIELD(PF_InData, effect_ref, 184, 184, 8);
CHROMASIFT_FIELD(PF_InData, quality, 192, 192, 4);
// Two 16-bit halves fill 4 bytes, so the record fits into the run of 32-bit fields without
// padding.
CHROMASIFT_FIELD(PF_InData, version, 196, 196, 4);
CHROMASIFT_FIELD(PF_InData, serial_num, 200, 200, 4);
CHROMASIFT_FIELD(PF_InData, appl_id, 204, 204, 4);
CHROMASIFT_FIELD(PF_InData, num_params, 208, 208, 4);
CHROMASIFT_FIELD(PF_InData, reserved, 212, 212, 4);
CHROMASIFT_FIELD(PF_InData, what_cpu, 216, 216, 4);
CHROMASIFT_FIELD(PF_InData, what_fpu, 220, 220, 4);
CHROMASIFT_FIELD(PF_InData, current_time, 224, 224, 4);
CHROMASIFT_FIELD(PF_InData, time_step, 228, 228, 4);
CHROMASIFT_FIELD(PF_InData, total_time, 232, 232, 4);
CHROMASIFT_FIELD(PF_InData, local_time_step, 236, 236, 4);
CHROMASIFT_FIELD(PF_InData, time_scale, 240, 240, 4);
CHROMASIFT_FIELD(PF_InData, field, 244, 244, 4);
CHROMASIFT_FIELD(PF_InData, shutter_angle, 248, 248, 4);
CHROMASIFT_FIELD(PF_InData, width, 252, 252, 4);
CHROMASIFT_FIELD(PF_InData, height, 256, 256, 4);
// A rectangle of four 32-bit values only needs 4-byte alignment, so it can start at 260, which is
// not a multiple of 8.
CHROMASIFT_FIELD(PF_InData, extent_hint, 260, 260, 16);
CHROMASIFT_FIELD(PF_InData, output_origin_x, 276, 276, 4);
CHROMASIFT_FIELD(PF_InData, output_origin_y, 280, 280, 4);
// The ratio is 8 bytes long but aligned to 4, as 284 shows. Declaring it as one 64-bit integer
// would push it to 288 and move the fields after it.
CHROMASIFT_FIELD(PF_InData, downsample_x, 284, 284, 8);
CHROMASIFT_FIELD(PF_InData, downsample_y, 292, 292, 8);
CHROMASIFT_FIELD(PF_InData, pixel_aspect_ratio, 300, 300, 8);
CHROMASIFT_FIELD(PF_InData, in_flags, 308, 308, 4);
// The 32-bit fields end at 308 + 4 = 312, a multiple of 8, so the pointers follow without a gap.
CHROMASIFT_FIELD(PF_InData, global_data, 312, 312, 8);
CHROMASIFT_FIELD(PF_InData, sequence_data, 320, 320, 8);
CHROMASIFT_FIELD(PF_InData, frame_data, 328, 328, 8);
CHROMASIFT_FIELD(PF_InData, start_sampL, 336, 336, 4);
CHROMASIFT_FIELD(PF_InData, dur_sampL, 340, 340, 4);
CHROMASIFT_FIELD(PF_InData, total_sampL, 344, 344, 4);
// total_sampL ends at 348, but the sound record contains a double and a pointer and needs a
// multiple of 8: 4 bytes of padding bring it to 352.
CHROMASIFT_FIELD(PF_InData, src_snd, 352, 352, 32);
CHROMASIFT_FIELD(PF_InData, pica_basicP, 384, 384, 8);
CHROMASIFT_FIELD(PF_InData, pre_effect_source_origin_x, 392, 392, 4);
CHROMASIFT_FIELD(PF_InData, pre_effect_source_origin_y, 396, 396, 4);
// Ends at 404; 4 bytes of tail padding round the record up to 408. A field that grew into that
// padding would keep the record size, and only the field's own size check would notice.
CHROMASIFT_FIELD(PF_InData, shutter_phase, 400, 400, 4);

// PF_OutData
CHROMASIFT_RECORD(PF_OutData, 408, 408, 8, 8);
CHROMASIFT_FIELD(PF_OutData, my_version, 0, 0, 4);
CHROMASIFT_FIELD(PF_OutData, name, 4, 4, 32);
// The name ends at 4 + 32 = 36 and the pointer needs a multiple of 8, so 36 to 39 are padding.
CHROMASIFT_FIELD(PF_OutData, global_data, 40, 40, 8);
CHROMASIFT_FIELD(PF_OutData, num_params, 48, 48, 4);
// num_params ends at 52, so there are again 4 bytes of padding before the pointer. The same
// happens after flat_sdata_size, which ends at 68 while frame_data starts at 72.
CHROMASIFT_FIELD(PF_OutData, sequence_data, 56, 56, 8);
CHROMASIFT_FIELD(PF_OutData, flat_sdata_size, 64, 64, 4);
CHROMASIFT_FIELD(PF_OutData, frame_data, 72, 72, 8);
CHROMASIFT_FIELD(PF_OutData, width, 80, 80, 4);
CHROMASIFT_FIELD(PF_OutData, height, 84, 84, 4);
CHROMASIFT_FIELD(PF_OutData, origin, 88, 88, 8);
CHROMASIFT_FIELD(PF_OutData, out_flags, 96, 96, 4);
// A character array has no alignment of its own, so it starts right after out_flags at 100 and
// ends at 356. Its 256 bytes include the terminating null, which leaves 255 characters for a
// message.
CHROMASIFT_FIELD(PF_OutData, return_msg, 100, 100, 256);
CHROMASIFT_FIELD(PF_OutData, start_sampL, 356, 356, 4);
CHROMASIFT_FIELD(PF_OutData, dur_sampL, 360, 360, 4);
// dur_sampL ends at 364; 4 bytes of padding bring the sound record to 368.
CHROMASIFT_FIELD(PF_OutData, dest_snd, 368, 368, 32);
// This flag word stands apart from out_flags, behind the sound record. It ends at 404, and tail
// padding gives 408, the same size as PF_InData although the fields differ.
CHROMASIFT_FIELD(PF_OutData, out_flags2, 400, 400, 4);

// PF_InteractCallbacks
CHROMASIFT_RECORD(PF_InteractCallbacks, 176, 176, 8, 8);
// The system calls the host through these slots by position, so an exchanged pair would keep the
// record size and still call the wrong function. The offsets tie each name to its place.
CHROMASIFT_FIELD(PF_InteractCallbacks, checkout_param, 0, 0, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, checkin_param, 8, 8, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, add_param, 16, 16, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, abort, 24, 24, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, progress, 32, 32, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, register_ui, 40, 40, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, checkout_layer_audio, 48, 48, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, checkin_layer_audio, 56, 56, 8);
CHROMASIFT_FIELD(PF_InteractCallbacks, get_audio_data, 64, 64, 8);
// Three pointers of 8 bytes, 72 to 96. Reserved slots have to stay declared because they hold the
// table at its full length.
CHROMASIFT_FIELD(PF_InteractCallbacks, reserved_str, 72, 72, 24);
// Ten pointers, 96 + 80 = 176, which is the size PF_InData sets aside for the table.
CHROMASIFT_FIELD(PF_InteractCallbacks, reserved, 96, 96, 80);

// PF_UtilCallbacks
CHROMASIFT_RECORD(PF_UtilCallbacks, 552, 552, 8, 8);
// Up to app at 200 the table is a plain run of 8-byte pointers, so a slot's offset is its position
// times 8: iterate, the twelfth, is number 11 from zero and lies at 88.
CHROMASIFT_FIELD(PF_UtilCallbacks, begin_sampling, 0, 0, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, subpixel_sample, 8, 8, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, area_sample, 16, 16, 8);
// An unused slot still takes its 8 bytes; dropping it would move end_sampling from 32 to 24 and
// each later callback with it.
CHROMASIFT_FIELD(PF_UtilCallbacks, get_batch_func_is_deprecated, 24, 24, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, end_sampling, 32, 32, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, composite_rect, 40, 40, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, blend, 48, 48, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, convolve, 56, 56, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, copy, 64, 64, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, fill, 72, 72, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, gaussian_kernel, 80, 80, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate, 88, 88, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, premultiply, 96, 96, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, premultiply_color, 104, 104, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, new_world, 112, 112, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, dispose_world, 120, 120, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate_origin, 128, 128, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate_lut, 136, 136, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, transfer_rect, 144, 144, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, transform_world, 152, 152, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, host_new_handle, 160, 160, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, host_lock_handle, 168, 168, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, host_unlock_handle, 176, 176, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, host_dispose_handle, 184, 184, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, get_callback_addr, 192, 192, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, app, 200, 200, 8);
// A whole table nested by value. Its 160 bytes reach from 208 to 368, where the colour callbacks
// start.
CHROMASIFT_FIELD(PF_UtilCallbacks, ansi, 208, 208, 160);
// The system knows this table only as a block of 64 bytes, but the size matters: 368 + 64 = 432 is
// where the next callback has to lie.
CHROMASIFT_FIELD(PF_UtilCallbacks, colorCB, 368, 368, 64);
CHROMASIFT_FIELD(PF_UtilCallbacks, get_platform_data, 432, 432, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, host_get_handle_size, 440, 440, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate_origin_non_clip_src, 448, 448, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate_generic, 456, 456, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, host_resize_handle, 464, 464, 8);
// The 16-bit variants are not next to their 8-bit counterparts: subpixel_sample is at 8, this one
// at 472. The order is the host's and must not be tidied.
CHROMASIFT_FIELD(PF_UtilCallbacks, subpixel_sample16, 472, 472, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, area_sample16, 480, 480, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, fill16, 488, 488, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, premultiply_color16, 496, 496, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate16, 504, 504, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate_origin16, 512, 512, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, iterate_origin_non_clip_src16, 520, 520, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, get_pixel_data8, 528, 528, 8);
CHROMASIFT_FIELD(PF_UtilCallbacks, get_pixel_data16, 536, 536, 8);
// One 32-bit value at the end, 544 to 548, followed by 4 bytes of tail padding up to 552.
CHROMASIFT_FIELD(PF_UtilCallbacks, reserved, 544, 544, 4);

// PF_ANSICallbacks (type of PF_UtilCallbacks.ansi)
CHROMASIFT_RECORD(PF_ANSICallbacks, 160, 160, 8, 8);
// Nineteen function pointers, from 0 to 152. The slots are named like the C library functions, so
// code that includes this interface must not define macros with these names.
CHROMASIFT_FIELD(PF_ANSICallbacks, atan, 0, 0, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, atan2, 8, 8, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, ceil, 16, 16, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, cos, 24, 24, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, exp, 32, 32, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, fabs, 40, 40, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, floor, 48, 48, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, fmod, 56, 56, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, hypot, 64, 64, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, log, 72, 72, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, log10, 80, 80, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, pow, 88, 88, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, sin, 96, 96, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, sqrt, 104, 104, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, tan, 112, 112, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, sprintf, 120, 120, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, strcpy, 128, 128, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, asin, 136, 136, 8);
CHROMASIFT_FIELD(PF_ANSICallbacks, acos, 144, 144, 8);
// 152 + 4 = 156, padded to 160; PF_UtilCallbacks relies on the padded size for the offset of
// colorCB.
CHROMASIFT_FIELD(PF_ANSICallbacks, ansi_procs, 152, 152, 4);

// SPBasicSuite
CHROMASIFT_RECORD(SPBasicSuite, 56, 56, 8, 8);
// The suites are obtained through this table, so a wrong offset here would break access to each of
// them. Seven pointers make 56 bytes, without padding.
CHROMASIFT_FIELD(SPBasicSuite, AcquireSuite, 0, 0, 8);
CHROMASIFT_FIELD(SPBasicSuite, ReleaseSuite, 8, 8, 8);
CHROMASIFT_FIELD(SPBasicSuite, IsEqual, 16, 16, 8);
CHROMASIFT_FIELD(SPBasicSuite, AllocateBlock, 24, 24, 8);
CHROMASIFT_FIELD(SPBasicSuite, FreeBlock, 32, 32, 8);
CHROMASIFT_FIELD(SPBasicSuite, ReallocateBlock, 40, 40, 8);
// The last slot counts towards the 56 bytes even though its name promises no function.
CHROMASIFT_FIELD(SPBasicSuite, Undefined, 48, 48, 8);

// PF_LayerDef
CHROMASIFT_RECORD(PF_LayerDef, 120, 120, 8, 8);
CHROMASIFT_FIELD(PF_LayerDef, reserved0, 0, 0, 8);
CHROMASIFT_FIELD(PF_LayerDef, reserved1, 8, 8, 8);
CHROMASIFT_FIELD(PF_LayerDef, world_flags, 16, 16, 4);
// world_flags ends at 20, and the pixel pointer needs a multiple of 8, hence 4 bytes of padding
// before 24.
CHROMASIFT_FIELD(PF_LayerDef, data, 24, 24, 8);
// A signed 32-bit stride in bytes, kept apart from width; rows are to be stepped by this value,
// since a host may pad them.
CHROMASIFT_FIELD(PF_LayerDef, rowbytes, 32, 32, 4);
CHROMASIFT_FIELD(PF_LayerDef, width, 36, 36, 4);
CHROMASIFT_FIELD(PF_LayerDef, height, 40, 40, 4);
CHROMASIFT_FIELD(PF_LayerDef, extent_hint, 44, 44, 16);
// The rectangle ends at 44 + 16 = 60; padding brings the pointer to 64.
CHROMASIFT_FIELD(PF_LayerDef, platform_ref, 64, 64, 8);
CHROMASIFT_FIELD(PF_LayerDef, reserved_long1, 72, 72, 4);
// The names are no guide to the order: reserved_long4 comes directly after reserved_long1, and
// reserved_long2 follows only at 96. reserved_long1 ends at 76, so 4 bytes of padding lie in
// between.
CHROMASIFT_FIELD(PF_LayerDef, reserved_long4, 80, 80, 8);
CHROMASIFT_FIELD(PF_LayerDef, pix_aspect_ratio, 88, 88, 8);
CHROMASIFT_FIELD(PF_LayerDef, reserved_long2, 96, 96, 8);
CHROMASIFT_FIELD(PF_LayerDef, origin_x, 104, 104, 4);
CHROMASIFT_FIELD(PF_LayerDef, origin_y, 108, 108, 4);
CHROMASIFT_FIELD(PF_LayerDef, reserved_long3, 112, 112, 4);
// Ends exactly at 120, so the record has no tail padding. These 120 bytes also fix the size of
// PF_ParamDefUnion, of which the layer is the largest member.
CHROMASIFT_FIELD(PF_LayerDef, dephault, 116, 116, 4);

// PF_ParamDef
CHROMASIFT_RECORD(PF_ParamDef, 176, 176, 8, 8);
// Four bytes shared by two uses, an id and the change flags; the checks on the unnamed union below
// show that both start at 0.
CHROMASIFT_FIELD(PF_ParamDef, uu, 0, 0, 4);
CHROMASIFT_FIELD(PF_ParamDef, ui_flags, 4, 4, 4);
// Two 16-bit sizes share one 4-byte step, which keeps param_type at 12.
CHROMASIFT_FIELD(PF_ParamDef, ui_width, 8, 8, 2);
CHROMASIFT_FIELD(PF_ParamDef, ui_height, 10, 10, 2);
CHROMASIFT_FIELD(PF_ParamDef, param_type, 12, 12, 4);
// 32 bytes including the terminating null, so at most 31 characters of a parameter's name fit.
CHROMASIFT_FIELD(PF_ParamDef, name, 16, 16, 32);
CHROMASIFT_FIELD(PF_ParamDef, flags, 48, 48, 4);
CHROMASIFT_FIELD(PF_ParamDef, unused, 52, 52, 4);
// The union starts at 56, a multiple of 8 as its doubles and pointers require, and 56 + 120 = 176
// gives the record size. An array of parameter records therefore has a step of 176 bytes.
CHROMASIFT_FIELD(PF_ParamDef, u, 56, 56, 120);

// PF_ParamDef.uu (unnamed union)
CHROMASIFT_RECORD(decltype(PF_ParamDef::uu), 4, 4, 4, 4);
// The union has no name, so decltype of the member stands in for one; the macros accept it like
// any other type.
CHROMASIFT_FIELD(decltype(PF_ParamDef::uu), id, 0, 0, 4);
// Same offset as id: writing the change flags replaces the id, and the reverse.
CHROMASIFT_FIELD(decltype(PF_ParamDef::uu), change_flags, 0, 0, 4);

// PF_ParamDefUnion
CHROMASIFT_RECORD(PF_ParamDefUnion, 120, 120, 8, 8);
// As members of a union, all of these start at 0 and only their sizes differ. The layer with 120
// bytes is the largest and sets the size of the union.
CHROMASIFT_FIELD(PF_ParamDefUnion, ld, 0, 0, 120);
CHROMASIFT_FIELD(PF_ParamDefUnion, sd, 0, 0, 88);
// 92 bytes, 4 more than the other two sliders, so the three slider kinds cannot be told apart or
// exchanged by layout; param_type in the enclosing record says which member holds.
CHROMASIFT_FIELD(PF_ParamDefUnion, fd, 0, 0, 92);
CHROMASIFT_FIELD(PF_ParamDefUnion, ad, 0, 0, 16);
CHROMASIFT_FIELD(PF_ParamDefUnion, bd, 0, 0, 16);
CHROMASIFT_FIELD(PF_ParamDefUnion, cd, 0, 0, 8);
CHROMASIFT_FIELD(PF_ParamDefUnion, td, 0, 0, 20);
CHROMASIFT_FIELD(PF_ParamDefUnion, pd, 0, 0, 16);
// The member behind the float controls; value, slider range and default are reached as u.fs_d.
CHROMASIFT_FIELD(PF_ParamDefUnion, fs_d, 0, 0, 88);
CHROMASIFT_FIELD(PF_ParamDefUnion, arb_d, 0, 0, 32);
CHROMASIFT_FIELD(PF_ParamDefUnion, path_d, 0, 0, 12);
CHROMASIFT_FIELD(PF_ParamDefUnion, button_d, 0, 0, 16);
CHROMASIFT_FIELD(PF_ParamDefUnion, point3d_d, 0, 0, 64);

// PF_SliderDef
CHROMASIFT_RECORD(PF_SliderDef, 88, 88, 4, 4);
// Value and limits are 32-bit integers here. The two 32-byte texts lie between the value and the
// limits, so valid_min is only at 4 + 32 + 32 = 68.
CHROMASIFT_FIELD(PF_SliderDef, value, 0, 0, 4);
CHROMASIFT_FIELD(PF_SliderDef, value_str, 4, 4, 32);
CHROMASIFT_FIELD(PF_SliderDef, value_desc, 36, 36, 32);
CHROMASIFT_FIELD(PF_SliderDef, valid_min, 68, 68, 4);
CHROMASIFT_FIELD(PF_SliderDef, valid_max, 72, 72, 4);
CHROMASIFT_FIELD(PF_SliderDef, slider_min, 76, 76, 4);
CHROMASIFT_FIELD(PF_SliderDef, slider_max, 80, 80, 4);
CHROMASIFT_FIELD(PF_SliderDef, dephault, 84, 84, 4);

// PF_FloatSliderDef
CHROMASIFT_RECORD(PF_FloatSliderDef, 88, 88, 8, 8);
// The value is a double at the start, which gives the record its 8-byte alignment.
CHROMASIFT_FIELD(PF_FloatSliderDef, value, 0, 0, 8);
CHROMASIFT_FIELD(PF_FloatSliderDef, phase, 8, 8, 8);
CHROMASIFT_FIELD(PF_FloatSliderDef, value_desc, 16, 16, 32);
CHROMASIFT_FIELD(PF_FloatSliderDef, valid_min, 48, 48, 4);
CHROMASIFT_FIELD(PF_FloatSliderDef, valid_max, 52, 52, 4);
// The slider limits take 4 bytes each against 8 for the value. A range given in double is
// therefore narrowed when it is stored: 0.1 becomes 0.1f, and 1e300 becomes infinity.
CHROMASIFT_FIELD(PF_FloatSliderDef, slider_min, 56, 56, 4);
CHROMASIFT_FIELD(PF_FloatSliderDef, slider_max, 60, 60, 4);
CHROMASIFT_FIELD(PF_FloatSliderDef, dephault, 64, 64, 4);
// Two 16-bit fields fill 68 to 72, so the flags after them need no padding.
CHROMASIFT_FIELD(PF_FloatSliderDef, precision, 68, 68, 2);
CHROMASIFT_FIELD(PF_FloatSliderDef, display_flags, 70, 70, 2);
CHROMASIFT_FIELD(PF_FloatSliderDef, fs_flags, 72, 72, 4);
CHROMASIFT_FIELD(PF_FloatSliderDef, curve_tolerance, 76, 76, 4);
CHROMASIFT_FIELD(PF_FloatSliderDef, useExponent, 80, 80, 1);
// useExponent takes one byte at 80; 81 to 83 are padding, because the float has to start at a
// multiple of 4. It ends at 88, a multiple of 8.
CHROMASIFT_FIELD(PF_FloatSliderDef, exponent, 84, 84, 4);

// PF_AngleDef
CHROMASIFT_RECORD(PF_AngleDef, 16, 16, 4, 4);
CHROMASIFT_FIELD(PF_AngleDef, value, 0, 0, 4);
// The default comes before the limits here, while the slider records place it after them; the
// order cannot be carried over from one kind to another.
CHROMASIFT_FIELD(PF_AngleDef, dephault, 4, 4, 4);
CHROMASIFT_FIELD(PF_AngleDef, valid_min, 8, 8, 4);
CHROMASIFT_FIELD(PF_AngleDef, valid_max, 12, 12, 4);

// PF_CheckBoxDef
CHROMASIFT_RECORD(PF_CheckBoxDef, 16, 16, 8, 8);
// The value takes 4 bytes but the default next to it only one, so the two cannot be copied into
// each other as raw memory.
CHROMASIFT_FIELD(PF_CheckBoxDef, value, 0, 0, 4);
CHROMASIFT_FIELD(PF_CheckBoxDef, dephault, 4, 4, 1);
CHROMASIFT_FIELD(PF_CheckBoxDef, reserved, 5, 5, 1);
CHROMASIFT_FIELD(PF_CheckBoxDef, reserved1, 6, 6, 2);
// 4 + 1 + 1 + 2 = 8: the small fields fill the first half completely, and the pointer inside the
// union starts without padding.
CHROMASIFT_FIELD(PF_CheckBoxDef, u, 8, 8, 8);

// PF_CheckBoxDef.u (unnamed union)
CHROMASIFT_RECORD(decltype(PF_CheckBoxDef::u), 8, 8, 8, 8);
CHROMASIFT_FIELD(decltype(PF_CheckBoxDef::u), nameptr, 0, 0, 8);

// PF_ColorDef
CHROMASIFT_RECORD(PF_ColorDef, 8, 8, 1, 1);
// Two pixels of four single bytes, which is why the record is aligned to 1 and may stand at any
// address.
CHROMASIFT_FIELD(PF_ColorDef, value, 0, 0, 4);
CHROMASIFT_FIELD(PF_ColorDef, dephault, 4, 4, 4);

// PF_PointDef
CHROMASIFT_RECORD(PF_PointDef, 20, 20, 4, 4);
CHROMASIFT_FIELD(PF_PointDef, x_value, 0, 0, 4);
CHROMASIFT_FIELD(PF_PointDef, y_value, 4, 4, 4);
// Three bytes up to 11, and the one-byte flag at 11 completes the group of four, so x_dephault
// lies at 12 without hidden padding.
CHROMASIFT_FIELD(PF_PointDef, reserved, 8, 8, 3);
CHROMASIFT_FIELD(PF_PointDef, restrict_bounds, 11, 11, 1);
CHROMASIFT_FIELD(PF_PointDef, x_dephault, 12, 12, 4);
CHROMASIFT_FIELD(PF_PointDef, y_dephault, 16, 16, 4);

// PF_PopupDef
CHROMASIFT_RECORD(PF_PopupDef, 16, 16, 8, 8);
CHROMASIFT_FIELD(PF_PopupDef, value, 0, 0, 4);
// The number of choices and the default are 16 bits wide, the selected value 32. Together they
// take 8 bytes, so the pointer to the names follows directly.
CHROMASIFT_FIELD(PF_PopupDef, num_choices, 4, 4, 2);
CHROMASIFT_FIELD(PF_PopupDef, dephault, 6, 6, 2);
CHROMASIFT_FIELD(PF_PopupDef, u, 8, 8, 8);

// PF_PopupDef.u (unnamed union)
CHROMASIFT_RECORD(decltype(PF_PopupDef::u), 8, 8, 8, 8);
CHROMASIFT_FIELD(decltype(PF_PopupDef::u), namesptr, 0, 0, 8);

// PF_LRect
CHROMASIFT_RECORD(PF_LRect, 16, 16, 4, 4);
// Edges in the order left, top, right, bottom. Width and height are not stored; they are
// differences, right - left and bottom - top.
CHROMASIFT_FIELD(PF_LRect, left, 0, 0, 4);
CHROMASIFT_FIELD(PF_LRect, top, 4, 4, 4);
CHROMASIFT_FIELD(PF_LRect, right, 8, 8, 4);
CHROMASIFT_FIELD(PF_LRect, bottom, 12, 12, 4);

// PF_RationalScale
CHROMASIFT_RECORD(PF_RationalScale, 8, 8, 4, 4);
CHROMASIFT_FIELD(PF_RationalScale, num, 0, 0, 4);
// Numerator and denominator are 4 bytes each but differ in sign, as the type checks further down
// show.
CHROMASIFT_FIELD(PF_RationalScale, den, 4, 4, 4);

// PF_Point
CHROMASIFT_RECORD(PF_Point, 8, 8, 4, 4);
// Horizontal comes first. Swapping the two would leave size and alignment as they are, and only
// the offsets would reveal it.
CHROMASIFT_FIELD(PF_Point, h, 0, 0, 4);
CHROMASIFT_FIELD(PF_Point, v, 4, 4, 4);

// PF_SpecVersion
CHROMASIFT_RECORD(PF_SpecVersion, 4, 4, 2, 2);
// Two separate 16-bit numbers, major first. A version is compared by major and then by minor, so
// 13.0 is later than 12.5.
CHROMASIFT_FIELD(PF_SpecVersion, major, 0, 0, 2);
CHROMASIFT_FIELD(PF_SpecVersion, minor, 2, 2, 2);

// PF_Pixel
CHROMASIFT_RECORD(PF_Pixel, 4, 4, 1, 1);
// Alpha comes first, as in the ARGB order of the pixel formats; reading this record as RGBA would
// take alpha for red.
CHROMASIFT_FIELD(PF_Pixel, alpha, 0, 0, 1);
CHROMASIFT_FIELD(PF_Pixel, red, 1, 1, 1);
CHROMASIFT_FIELD(PF_Pixel, green, 2, 2, 1);
CHROMASIFT_FIELD(PF_Pixel, blue, 3, 3, 1);

// PF_SoundFormatInfo
CHROMASIFT_RECORD(PF_SoundFormatInfo, 16, 16, 8, 8);
CHROMASIFT_FIELD(PF_SoundFormatInfo, rateF, 0, 0, 8);
CHROMASIFT_FIELD(PF_SoundFormatInfo, num_channels, 8, 8, 2);
CHROMASIFT_FIELD(PF_SoundFormatInfo, format, 10, 10, 2);
// Ends at 14; the double at the start demands a multiple of 8, so 2 bytes of tail padding give 16.
CHROMASIFT_FIELD(PF_SoundFormatInfo, sample_size, 12, 12, 2);

// PF_SoundWorld
CHROMASIFT_RECORD(PF_SoundWorld, 32, 32, 8, 8);
// The nested format record counts with its tail padding, so num_samples starts at 16 and not at
// 14.
CHROMASIFT_FIELD(PF_SoundWorld, fi, 0, 0, 16);
CHROMASIFT_FIELD(PF_SoundWorld, num_samples, 16, 16, 4);
// num_samples ends at 20; 4 bytes of padding bring the pointer to 24.
CHROMASIFT_FIELD(PF_SoundWorld, dataP, 24, 24, 8);

// PF_UserChangedParamExtra
CHROMASIFT_RECORD(PF_UserChangedParamExtra, 4, 4, 4, 4);
// A single index, passed by the host through the extra pointer of the changed-parameter command.
CHROMASIFT_FIELD(PF_UserChangedParamExtra, param_index, 0, 0, 4);

// PF_RenderRequest
CHROMASIFT_RECORD(PF_RenderRequest, 44, 44, 4, 4);
CHROMASIFT_FIELD(PF_RenderRequest, rect, 0, 0, 16);
CHROMASIFT_FIELD(PF_RenderRequest, field, 16, 16, 4);
CHROMASIFT_FIELD(PF_RenderRequest, channel_mask, 20, 20, 4);
CHROMASIFT_FIELD(PF_RenderRequest, preserve_rgb_of_zero_alpha, 24, 24, 1);
// Three declared bytes fill 25 to 28. They stand where the compiler would otherwise pad silently,
// so the next field lies at 28 either way.
CHROMASIFT_FIELD(PF_RenderRequest, unused, 25, 25, 3);
// Four 32-bit values, ending at 44. That is no multiple of 8, which matters where the request is
// nested in the two render inputs.
CHROMASIFT_FIELD(PF_RenderRequest, reserved, 28, 28, 16);

// PF_CheckoutResult
CHROMASIFT_RECORD(PF_CheckoutResult, 76, 76, 4, 4);
CHROMASIFT_FIELD(PF_CheckoutResult, result_rect, 0, 0, 16);
// Directly follows the first rectangle and has the same type, so exchanging the two would keep the
// record size; only the offsets catch it.
CHROMASIFT_FIELD(PF_CheckoutResult, max_result_rect, 16, 16, 16);
CHROMASIFT_FIELD(PF_CheckoutResult, par, 32, 32, 8);
CHROMASIFT_FIELD(PF_CheckoutResult, solid, 40, 40, 1);
CHROMASIFT_FIELD(PF_CheckoutResult, reservedB, 41, 41, 3);
CHROMASIFT_FIELD(PF_CheckoutResult, ref_width, 44, 44, 4);
CHROMASIFT_FIELD(PF_CheckoutResult, ref_height, 48, 48, 4);
// Six 32-bit values, 52 + 24 = 76. With no pointer or 64-bit field in the record, alignment stays
// at 4 and nothing is padded at the end.
CHROMASIFT_FIELD(PF_CheckoutResult, reserved, 52, 52, 24);

// PF_PreRenderInput
CHROMASIFT_RECORD(PF_PreRenderInput, 64, 64, 8, 8);
CHROMASIFT_FIELD(PF_PreRenderInput, output_request, 0, 0, 44);
// Uses the space after the 44-byte request and ends at 46. Two bytes of padding follow before the
// pointer at 48.
CHROMASIFT_FIELD(PF_PreRenderInput, bitdepth, 44, 44, 2);
CHROMASIFT_FIELD(PF_PreRenderInput, gpu_data, 48, 48, 8);
CHROMASIFT_FIELD(PF_PreRenderInput, what_gpu, 56, 56, 4);
CHROMASIFT_FIELD(PF_PreRenderInput, device_index, 60, 60, 4);

// PF_PreRenderOutput
CHROMASIFT_RECORD(PF_PreRenderOutput, 56, 56, 8, 8);
CHROMASIFT_FIELD(PF_PreRenderOutput, result_rect, 0, 0, 16);
CHROMASIFT_FIELD(PF_PreRenderOutput, max_result_rect, 16, 16, 16);
// A one-byte flag and a reserved byte precede the 16-bit flags at 34; together they end at 36, and
// padding leads to the pointer at 40.
CHROMASIFT_FIELD(PF_PreRenderOutput, solid, 32, 32, 1);
CHROMASIFT_FIELD(PF_PreRenderOutput, reserved, 33, 33, 1);
CHROMASIFT_FIELD(PF_PreRenderOutput, flags, 34, 34, 2);
CHROMASIFT_FIELD(PF_PreRenderOutput, pre_render_data, 40, 40, 8);
// A function pointer stored beside the data it is meant for: pre_render_data is at 40, its deleter
// at 48.
CHROMASIFT_FIELD(PF_PreRenderOutput, delete_pre_render_data_func, 48, 48, 8);

// PF_PreRenderCallbacks
CHROMASIFT_RECORD(PF_PreRenderCallbacks, 16, 16, 8, 8);
// Two slots only. The second has a differently styled name but is a function pointer like the
// first.
CHROMASIFT_FIELD(PF_PreRenderCallbacks, checkout_layer, 0, 0, 8);
CHROMASIFT_FIELD(PF_PreRenderCallbacks, GuidMixInPtr, 8, 8, 8);

// PF_PreRenderExtra
CHROMASIFT_RECORD(PF_PreRenderExtra, 24, 24, 8, 8);
// The extra record holds nothing but pointers: input, output and callbacks each live elsewhere and
// are reached through one more step.
CHROMASIFT_FIELD(PF_PreRenderExtra, input, 0, 0, 8);
CHROMASIFT_FIELD(PF_PreRenderExtra, output, 8, 8, 8);
CHROMASIFT_FIELD(PF_PreRenderExtra, cb, 16, 16, 8);

// PF_SmartRenderInput
CHROMASIFT_RECORD(PF_SmartRenderInput, 72, 72, 8, 8);
CHROMASIFT_FIELD(PF_SmartRenderInput, output_request, 0, 0, 44);
CHROMASIFT_FIELD(PF_SmartRenderInput, bitdepth, 44, 44, 2);
// Here the two inputs part: this record has pre_render_data at 48, where PF_PreRenderInput has
// gpu_data. Reading one record as the other would mistake one pointer for the other.
CHROMASIFT_FIELD(PF_SmartRenderInput, pre_render_data, 48, 48, 8);
// Pushed by 8 compared with PF_PreRenderInput (56 against 48), and the two fields after it
// likewise, which makes this record 72 bytes instead of 64.
CHROMASIFT_FIELD(PF_SmartRenderInput, gpu_data, 56, 56, 8);
CHROMASIFT_FIELD(PF_SmartRenderInput, what_gpu, 64, 64, 4);
CHROMASIFT_FIELD(PF_SmartRenderInput, device_index, 68, 68, 4);

// PF_SmartRenderCallbacks
CHROMASIFT_RECORD(PF_SmartRenderCallbacks, 24, 24, 8, 8);
CHROMASIFT_FIELD(PF_SmartRenderCallbacks, checkout_layer_pixels, 0, 0, 8);
// Checking in the pixels is a slot of its own beside the checkout. There is no matching slot for
// checkout_output.
CHROMASIFT_FIELD(PF_SmartRenderCallbacks, checkin_layer_pixels, 8, 8, 8);
CHROMASIFT_FIELD(PF_SmartRenderCallbacks, checkout_output, 16, 16, 8);

// PF_SmartRenderExtra
CHROMASIFT_RECORD(PF_SmartRenderExtra, 16, 16, 8, 8);
// Unlike PF_PreRenderExtra there is no output pointer, so the callbacks lie at 8 instead of 16.
CHROMASIFT_FIELD(PF_SmartRenderExtra, input, 0, 0, 8);
CHROMASIFT_FIELD(PF_SmartRenderExtra, cb, 8, 8, 8);

// PF_PixelFormatSuite1
CHROMASIFT_RECORD(PF_PixelFormatSuite1, 64, 64, 8, 8);
// A suite is a table of function pointers like the callback records, eight slots here. The host
// fills it and the system calls by offset, so the slots must keep this order.
CHROMASIFT_FIELD(PF_PixelFormatSuite1, AddSupportedPixelFormat, 0, 0, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, ClearSupportedPixelFormats, 8, 8, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, NewWorldOfPixelFormat, 16, 16, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, DisposeWorld, 24, 24, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, GetPixelFormat, 32, 32, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, GetBlackForPixelFormat, 40, 40, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, GetWhiteForPixelFormat, 48, 48, 8);
CHROMASIFT_FIELD(PF_PixelFormatSuite1, ConvertColorToPixelFormattedData, 56, 56, 8);

// PF_ParamUtilsSuite1
CHROMASIFT_RECORD(PF_ParamUtilsSuite1, 80, 80, 8, 8);
// The first slot is the redraw of a single control.
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_UpdateParamUI, 0, 0, 8);
// Three slots marked obsolete, 8 to 32, have to stay: without them PF_IsIdenticalCheckout would
// slide from 32 to 8, and the keyframe functions would follow.
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_GetCurrentStateObsolete, 8, 8, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_HasParamChangedObsolete, 16, 16, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_HaveInputsChangedOverTimeSpanObsolete, 24, 24, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_IsIdenticalCheckout, 32, 32, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_FindKeyframeTime, 40, 40, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_GetKeyframeCount, 48, 48, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_CheckoutKeyframe, 56, 56, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_CheckinKeyframe, 64, 64, 8);
CHROMASIFT_FIELD(PF_ParamUtilsSuite1, PF_KeyIndexToTime, 72, 72, 8);

// PF_ChannelSuite1
CHROMASIFT_RECORD(PF_ChannelSuite1, 40, 40, 8, 8);
CHROMASIFT_FIELD(PF_ChannelSuite1, PF_GetLayerChannelCount, 0, 0, 8);
CHROMASIFT_FIELD(PF_ChannelSuite1, PF_GetLayerChannelIndexedRefAndDesc, 8, 8, 8);
// Finds a channel by type rather than by index, the slot before it. Both names are long and differ
// in one word, so the offsets 8 and 16 are worth checking when a call is changed.
CHROMASIFT_FIELD(PF_ChannelSuite1, PF_GetLayerChannelTypedRefAndDesc, 16, 16, 8);
// Checkout and check-in are neighbours with different effects on ownership; swapped, they would
// still give a suite of 40 bytes.
CHROMASIFT_FIELD(PF_ChannelSuite1, PF_CheckoutLayerChannel, 24, 24, 8);
CHROMASIFT_FIELD(PF_ChannelSuite1, PF_CheckinLayerChannel, 32, 32, 8);

// PF_ChannelRef
CHROMASIFT_RECORD(PF_ChannelRef, 64, 64, 8, 8);
// The content belongs to the host. Only its length and its 8-byte alignment matter, so that a
// reference can be stored and handed back unchanged.
CHROMASIFT_FIELD(PF_ChannelRef, opaque, 0, 0, 64);

// PF_ChannelDesc
CHROMASIFT_RECORD(PF_ChannelDesc, 76, 76, 4, 4);
CHROMASIFT_FIELD(PF_ChannelDesc, channel_type, 0, 0, 4);
// 64 bytes, twice the length of a parameter name, so buffers for the two are not interchangeable.
CHROMASIFT_FIELD(PF_ChannelDesc, name, 4, 4, 64);
CHROMASIFT_FIELD(PF_ChannelDesc, data_type, 68, 68, 4);
CHROMASIFT_FIELD(PF_ChannelDesc, dimension, 72, 72, 4);

// PF_ChannelChunk
CHROMASIFT_RECORD(PF_ChannelChunk, 104, 104, 8, 8);
// The reference is embedded by value and takes the first 64 bytes, so widthL starts at 64.
CHROMASIFT_FIELD(PF_ChannelChunk, channel_ref, 0, 0, 64);
CHROMASIFT_FIELD(PF_ChannelChunk, widthL, 64, 64, 4);
CHROMASIFT_FIELD(PF_ChannelChunk, heightL, 68, 68, 4);
CHROMASIFT_FIELD(PF_ChannelChunk, dimensionL, 72, 72, 4);
CHROMASIFT_FIELD(PF_ChannelChunk, row_bytesL, 76, 76, 4);
CHROMASIFT_FIELD(PF_ChannelChunk, data_type, 80, 80, 4);
// data_type ends at 84; 4 bytes of padding bring the handle to 88. The plain data pointer follows
// separately at 96.
CHROMASIFT_FIELD(PF_ChannelChunk, dataH, 88, 88, 8);
CHROMASIFT_FIELD(PF_ChannelChunk, dataPV, 96, 96, 8);


// Field types (fixed-size, per target) of the fields above.
CHROMASIFT_FIELD_KIND(PF_InData, utils, ptr);
// The ptr check accepts a pointer to any object type or void, but no function pointer. It does not
// look at what is pointed to.
CHROMASIFT_FIELD_KIND(PF_InData, effect_ref, ptr);
// Compares the type itself, not just its width. On Windows a long is also 4 bytes and would pass
// the size check above, yet it is not std::int32_t and fails here.
CHROMASIFT_FIELD_TYPE(PF_InData, quality, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, serial_num, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, appl_id, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, num_params, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, reserved, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, what_cpu, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, what_fpu, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, current_time, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, time_step, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, total_time, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, local_time_step, std::int32_t, std::int32_t);
// The one unsigned value among the time fields. Mixing it with the signed ones in a division
// converts them to unsigned, so a negative time has to be handled with a cast.
CHROMASIFT_FIELD_TYPE(PF_InData, time_scale, std::uint32_t, std::uint32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, field, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, shutter_angle, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, width, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, height, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, output_origin_x, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, output_origin_y, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, in_flags, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_InData, global_data, ptr);
CHROMASIFT_FIELD_KIND(PF_InData, sequence_data, ptr);
CHROMASIFT_FIELD_KIND(PF_InData, frame_data, ptr);
CHROMASIFT_FIELD_TYPE(PF_InData, start_sampL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, dur_sampL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, total_sampL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_InData, pica_basicP, ptr);
CHROMASIFT_FIELD_TYPE(PF_InData, pre_effect_source_origin_x, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, pre_effect_source_origin_y, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_InData, shutter_phase, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_OutData, my_version, std::uint32_t, std::uint32_t);
// The array check tests element type and count separately; 32 bytes of some other element type
// would match the size but not this line.
CHROMASIFT_FIELD_ARRAY(PF_OutData, name, char, char, 32);
CHROMASIFT_FIELD_KIND(PF_OutData, global_data, ptr);
CHROMASIFT_FIELD_TYPE(PF_OutData, num_params, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_OutData, sequence_data, ptr);
CHROMASIFT_FIELD_TYPE(PF_OutData, flat_sdata_size, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_OutData, frame_data, ptr);
CHROMASIFT_FIELD_TYPE(PF_OutData, width, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_OutData, height, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_OutData, out_flags, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_ARRAY(PF_OutData, return_msg, char, char, 256);
CHROMASIFT_FIELD_TYPE(PF_OutData, start_sampL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_OutData, dur_sampL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_OutData, out_flags2, std::int32_t, std::int32_t);
// The fnptr check removes the pointer and requires a function type underneath. A void pointer has
// the same 8 bytes and would pass the layout table, but not this test. Parameters and return type
// are not compared.
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, checkout_param, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, checkin_param, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, add_param, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, abort, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, progress, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, register_ui, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, checkout_layer_audio, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, checkin_layer_audio, fnptr);
CHROMASIFT_FIELD_KIND(PF_InteractCallbacks, get_audio_data, fnptr);
CHROMASIFT_FIELD_ARRAY(PF_InteractCallbacks, reserved_str, void*, void*, 3);
CHROMASIFT_FIELD_ARRAY(PF_InteractCallbacks, reserved, void*, void*, 10);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, begin_sampling, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, subpixel_sample, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, area_sample, fnptr);
// The only slot of this table checked as a data pointer; its neighbours are function pointers.
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, get_batch_func_is_deprecated, ptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, end_sampling, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, composite_rect, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, blend, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, convolve, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, copy, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, fill, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, gaussian_kernel, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, premultiply, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, premultiply_color, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, new_world, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, dispose_world, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate_origin, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate_lut, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, transfer_rect, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, transform_world, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, host_new_handle, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, host_lock_handle, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, host_unlock_handle, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, host_dispose_handle, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, get_callback_addr, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, app, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, get_platform_data, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, host_get_handle_size, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate_origin_non_clip_src, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate_generic, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, host_resize_handle, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, subpixel_sample16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, area_sample16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, fill16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, premultiply_color16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate_origin16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, iterate_origin_non_clip_src16, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, get_pixel_data8, fnptr);
CHROMASIFT_FIELD_KIND(PF_UtilCallbacks, get_pixel_data16, fnptr);
// An array of one element. Declared as a plain integer it would have the same offset and size, but
// its extent would be 0 instead of 1, and the check would fail.
CHROMASIFT_FIELD_ARRAY(PF_UtilCallbacks, reserved, std::int32_t, std::int32_t, 1);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, atan, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, atan2, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, ceil, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, cos, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, exp, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, fabs, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, floor, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, fmod, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, hypot, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, log, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, log10, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, pow, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, sin, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, sqrt, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, tan, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, sprintf, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, strcpy, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, asin, fnptr);
CHROMASIFT_FIELD_KIND(PF_ANSICallbacks, acos, fnptr);
CHROMASIFT_FIELD_ARRAY(PF_ANSICallbacks, ansi_procs, std::int32_t, std::int32_t, 1);
// The first two entries form the pair that obtains and gives back a suite; the remaining ones are
// checked for the same kind only.
CHROMASIFT_FIELD_KIND(SPBasicSuite, AcquireSuite, fnptr);
CHROMASIFT_FIELD_KIND(SPBasicSuite, ReleaseSuite, fnptr);
CHROMASIFT_FIELD_KIND(SPBasicSuite, IsEqual, fnptr);
CHROMASIFT_FIELD_KIND(SPBasicSuite, AllocateBlock, fnptr);
CHROMASIFT_FIELD_KIND(SPBasicSuite, FreeBlock, fnptr);
CHROMASIFT_FIELD_KIND(SPBasicSuite, ReallocateBlock, fnptr);
CHROMASIFT_FIELD_KIND(SPBasicSuite, Undefined, fnptr);
CHROMASIFT_FIELD_KIND(PF_LayerDef, reserved0, ptr);
CHROMASIFT_FIELD_KIND(PF_LayerDef, reserved1, ptr);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, world_flags, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_LayerDef, data, ptr);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, rowbytes, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, width, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, height, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_LayerDef, platform_ref, ptr);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, reserved_long1, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_LayerDef, reserved_long4, ptr);
// Despite its name this is a pointer and not a long, as is reserved_long4; reserved_long1 and
// reserved_long3 are 32-bit integers.
CHROMASIFT_FIELD_KIND(PF_LayerDef, reserved_long2, ptr);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, origin_x, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, origin_y, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, reserved_long3, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, dephault, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, ui_flags, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, ui_width, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, ui_height, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, param_type, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_ARRAY(PF_ParamDef, name, char, char, 32);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, flags, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, unused, std::int32_t, std::int32_t);
// Both union members have the same type, so a value written through one reads back as the same
// number through the other.
CHROMASIFT_FIELD_TYPE(decltype(PF_ParamDef::uu), id, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(decltype(PF_ParamDef::uu), change_flags, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SliderDef, value, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_ARRAY(PF_SliderDef, value_str, char, char, 32);
CHROMASIFT_FIELD_ARRAY(PF_SliderDef, value_desc, char, char, 32);
CHROMASIFT_FIELD_TYPE(PF_SliderDef, valid_min, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SliderDef, valid_max, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SliderDef, slider_min, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SliderDef, slider_max, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SliderDef, dephault, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, value, double, double);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, phase, double, double);
CHROMASIFT_FIELD_ARRAY(PF_FloatSliderDef, value_desc, char, char, 32);
// Limits and default are float, value and phase double. A double compared with a stored limit
// should be narrowed first: 0.1 is not equal to 0.1f.
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, valid_min, float, float);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, valid_max, float, float);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, slider_min, float, float);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, slider_max, float, float);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, dephault, float, float);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, precision, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, display_flags, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, fs_flags, std::uint32_t, std::uint32_t);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, curve_tolerance, float, float);
// A one-byte flag whose type differs between the targets: unsigned char on Linux, char on Windows.
// These are distinct types in C++ even though both take one byte, so the check needs both names.
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, useExponent, std::uint8_t, char);
CHROMASIFT_FIELD_TYPE(PF_FloatSliderDef, exponent, float, float);
CHROMASIFT_FIELD_TYPE(PF_AngleDef, value, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_AngleDef, dephault, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_AngleDef, valid_min, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_AngleDef, valid_max, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_CheckBoxDef, value, std::int32_t, std::int32_t);
// The target-dependent flag type again, while the reserved byte beside it is plain char on both
// targets.
CHROMASIFT_FIELD_TYPE(PF_CheckBoxDef, dephault, std::uint8_t, char);
CHROMASIFT_FIELD_TYPE(PF_CheckBoxDef, reserved, char, char);
CHROMASIFT_FIELD_TYPE(PF_CheckBoxDef, reserved1, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_KIND(decltype(PF_CheckBoxDef::u), nameptr, ptr);
CHROMASIFT_FIELD_TYPE(PF_PointDef, x_value, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_PointDef, y_value, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_ARRAY(PF_PointDef, reserved, char, char, 3);
CHROMASIFT_FIELD_TYPE(PF_PointDef, restrict_bounds, std::uint8_t, char);
CHROMASIFT_FIELD_TYPE(PF_PointDef, x_dephault, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_PointDef, y_dephault, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_PopupDef, value, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_PopupDef, num_choices, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_PopupDef, dephault, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_KIND(decltype(PF_PopupDef::u), namesptr, ptr);
CHROMASIFT_FIELD_TYPE(PF_LRect, left, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LRect, top, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LRect, right, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_LRect, bottom, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_RationalScale, num, std::int32_t, std::int32_t);
// The denominator is unsigned and the numerator signed, so the sign of a ratio lies in num.
// Dividing them as they are would convert num to unsigned; -1 / 2 would give 2147483647 instead of
// -0.5.
CHROMASIFT_FIELD_TYPE(PF_RationalScale, den, std::uint32_t, std::uint32_t);
CHROMASIFT_FIELD_TYPE(PF_Point, h, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_Point, v, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SpecVersion, major, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_SpecVersion, minor, std::int16_t, std::int16_t);
// Unsigned on both targets, unlike the flag bytes, so 255 stays 255 and does not turn into a
// negative number.
CHROMASIFT_FIELD_TYPE(PF_Pixel, alpha, std::uint8_t, std::uint8_t);
CHROMASIFT_FIELD_TYPE(PF_Pixel, red, std::uint8_t, std::uint8_t);
CHROMASIFT_FIELD_TYPE(PF_Pixel, green, std::uint8_t, std::uint8_t);
CHROMASIFT_FIELD_TYPE(PF_Pixel, blue, std::uint8_t, std::uint8_t);
CHROMASIFT_FIELD_TYPE(PF_SoundFormatInfo, rateF, double, double);
CHROMASIFT_FIELD_TYPE(PF_SoundFormatInfo, num_channels, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_SoundFormatInfo, format, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_SoundFormatInfo, sample_size, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_TYPE(PF_SoundWorld, num_samples, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_KIND(PF_SoundWorld, dataP, ptr);
CHROMASIFT_FIELD_TYPE(PF_UserChangedParamExtra, param_index, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_RenderRequest, field, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_RenderRequest, channel_mask, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_RenderRequest, preserve_rgb_of_zero_alpha, std::uint8_t, char);
CHROMASIFT_FIELD_ARRAY(PF_RenderRequest, unused, char, char, 3);
CHROMASIFT_FIELD_ARRAY(PF_RenderRequest, reserved, std::int32_t, std::int32_t, 4);
CHROMASIFT_FIELD_TYPE(PF_CheckoutResult, solid, std::uint8_t, char);
// The reserved bytes follow the flag type of the target, unlike PF_RenderRequest.unused, which is
// char on both.
CHROMASIFT_FIELD_ARRAY(PF_CheckoutResult, reservedB, std::uint8_t, char, 3);
CHROMASIFT_FIELD_TYPE(PF_CheckoutResult, ref_width, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_CheckoutResult, ref_height, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_ARRAY(PF_CheckoutResult, reserved, std::int32_t, std::int32_t, 6);
CHROMASIFT_FIELD_TYPE(PF_PreRenderInput, bitdepth, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_KIND(PF_PreRenderInput, gpu_data, ptr);
CHROMASIFT_FIELD_TYPE(PF_PreRenderInput, what_gpu, std::int32_t, std::int32_t);
// Unsigned, while what_gpu next to it is signed; a test for a negative index would never be true.
CHROMASIFT_FIELD_TYPE(PF_PreRenderInput, device_index, std::uint32_t, std::uint32_t);
CHROMASIFT_FIELD_TYPE(PF_PreRenderOutput, solid, std::uint8_t, char);
CHROMASIFT_FIELD_TYPE(PF_PreRenderOutput, reserved, std::uint8_t, char);
CHROMASIFT_FIELD_TYPE(PF_PreRenderOutput, flags, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_KIND(PF_PreRenderOutput, pre_render_data, ptr);
CHROMASIFT_FIELD_KIND(PF_PreRenderOutput, delete_pre_render_data_func, fnptr);
CHROMASIFT_FIELD_KIND(PF_PreRenderCallbacks, checkout_layer, fnptr);
CHROMASIFT_FIELD_KIND(PF_PreRenderCallbacks, GuidMixInPtr, fnptr);
CHROMASIFT_FIELD_KIND(PF_PreRenderExtra, input, ptr);
CHROMASIFT_FIELD_KIND(PF_PreRenderExtra, output, ptr);
CHROMASIFT_FIELD_KIND(PF_PreRenderExtra, cb, ptr);
CHROMASIFT_FIELD_TYPE(PF_SmartRenderInput, bitdepth, std::int16_t, std::int16_t);
CHROMASIFT_FIELD_KIND(PF_SmartRenderInput, pre_render_data, ptr);
CHROMASIFT_FIELD_KIND(PF_SmartRenderInput, gpu_data, ptr);
CHROMASIFT_FIELD_TYPE(PF_SmartRenderInput, what_gpu, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_SmartRenderInput, device_index, std::uint32_t, std::uint32_t);
CHROMASIFT_FIELD_KIND(PF_SmartRenderCallbacks, checkout_layer_pixels, fnptr);
CHROMASIFT_FIELD_KIND(PF_SmartRenderCallbacks, checkin_layer_pixels, fnptr);
CHROMASIFT_FIELD_KIND(PF_SmartRenderCallbacks, checkout_output, fnptr);
CHROMASIFT_FIELD_KIND(PF_SmartRenderExtra, input, ptr);
CHROMASIFT_FIELD_KIND(PF_SmartRenderExtra, cb, ptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, AddSupportedPixelFormat, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, ClearSupportedPixelFormats, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, NewWorldOfPixelFormat, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, DisposeWorld, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, GetPixelFormat, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, GetBlackForPixelFormat, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, GetWhiteForPixelFormat, fnptr);
CHROMASIFT_FIELD_KIND(PF_PixelFormatSuite1, ConvertColorToPixelFormattedData, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_UpdateParamUI, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_GetCurrentStateObsolete, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_HasParamChangedObsolete, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_HaveInputsChangedOverTimeSpanObsolete, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_IsIdenticalCheckout, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_FindKeyframeTime, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_GetKeyframeCount, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_CheckoutKeyframe, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_CheckinKeyframe, fnptr);
CHROMASIFT_FIELD_KIND(PF_ParamUtilsSuite1, PF_KeyIndexToTime, fnptr);
CHROMASIFT_FIELD_KIND(PF_ChannelSuite1, PF_GetLayerChannelCount, fnptr);
CHROMASIFT_FIELD_KIND(PF_ChannelSuite1, PF_GetLayerChannelIndexedRefAndDesc, fnptr);
CHROMASIFT_FIELD_KIND(PF_ChannelSuite1, PF_GetLayerChannelTypedRefAndDesc, fnptr);
CHROMASIFT_FIELD_KIND(PF_ChannelSuite1, PF_CheckoutLayerChannel, fnptr);
CHROMASIFT_FIELD_KIND(PF_ChannelSuite1, PF_CheckinLayerChannel, fnptr);
// Eight 64-bit integers, 64 bytes. The element type is what gives the reference its 8-byte
// alignment; a char array of the same length would be aligned to 1.
CHROMASIFT_FIELD_ARRAY(PF_ChannelRef, opaque, std::int64_t, std::int64_t, 8);
CHROMASIFT_FIELD_TYPE(PF_ChannelDesc, channel_type, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_ARRAY(PF_ChannelDesc, name, char, char, 64);
CHROMASIFT_FIELD_TYPE(PF_ChannelDesc, data_type, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ChannelDesc, dimension, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ChannelChunk, widthL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ChannelChunk, heightL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ChannelChunk, dimensionL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ChannelChunk, row_bytesL, std::int32_t, std::int32_t);
CHROMASIFT_FIELD_TYPE(PF_ChannelChunk, data_type, std::int32_t, std::int32_t);
// Handle and data pointer are both data pointers to this check, so only their offsets, 88 and 96,
// keep them apart.
CHROMASIFT_FIELD_KIND(PF_ChannelChunk, dataH, ptr);
CHROMASIFT_FIELD_KIND(PF_ChannelChunk, dataPV, ptr);
// Nested records: each field is the record the table names.
CHROMASIFT_FIELD_TYPE(PF_InData, inter, PF_InteractCallbacks, PF_InteractCallbacks);
// The size check alone would accept any 4-byte type here, a plain integer included; naming the
// record makes sure that its own layout checks apply to the field.
CHROMASIFT_FIELD_TYPE(PF_InData, version, PF_SpecVersion, PF_SpecVersion);
CHROMASIFT_FIELD_TYPE(PF_InData, extent_hint, PF_LRect, PF_LRect);
CHROMASIFT_FIELD_TYPE(PF_InData, downsample_x, PF_RationalScale, PF_RationalScale);
CHROMASIFT_FIELD_TYPE(PF_InData, downsample_y, PF_RationalScale, PF_RationalScale);
CHROMASIFT_FIELD_TYPE(PF_InData, pixel_aspect_ratio, PF_RationalScale, PF_RationalScale);
CHROMASIFT_FIELD_TYPE(PF_InData, src_snd, PF_SoundWorld, PF_SoundWorld);
CHROMASIFT_FIELD_TYPE(PF_OutData, origin, PF_Point, PF_Point);
CHROMASIFT_FIELD_TYPE(PF_OutData, dest_snd, PF_SoundWorld, PF_SoundWorld);
CHROMASIFT_FIELD_TYPE(PF_UtilCallbacks, ansi, PF_ANSICallbacks, PF_ANSICallbacks);
// The nested type is one that the system knows by size only, so this line links the field to the
// 64 bytes checked at the end.
CHROMASIFT_FIELD_TYPE(PF_UtilCallbacks, colorCB, PF_ColorCallbacks, PF_ColorCallbacks);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, extent_hint, PF_LRect, PF_LRect);
CHROMASIFT_FIELD_TYPE(PF_LayerDef, pix_aspect_ratio, PF_RationalScale, PF_RationalScale);
CHROMASIFT_FIELD_TYPE(PF_ParamDef, u, PF_ParamDefUnion, PF_ParamDefUnion);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, ld, PF_LayerDef, PF_LayerDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, sd, PF_SliderDef, PF_SliderDef);
// Named explicitly because the kinds are easy to confuse: sd is the integer slider, fd the fixed
// one and fs_d the float one.
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, fd, PF_FixedSliderDef, PF_FixedSliderDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, ad, PF_AngleDef, PF_AngleDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, bd, PF_CheckBoxDef, PF_CheckBoxDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, cd, PF_ColorDef, PF_ColorDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, td, PF_PointDef, PF_PointDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, pd, PF_PopupDef, PF_PopupDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, fs_d, PF_FloatSliderDef, PF_FloatSliderDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, arb_d, PF_ArbitraryDef, PF_ArbitraryDef);
// The 12 bytes of this record are tested through the union member above.
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, path_d, PF_PathDef, PF_PathDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, button_d, PF_ButtonDef, PF_ButtonDef);
CHROMASIFT_FIELD_TYPE(PF_ParamDefUnion, point3d_d, PF_Point3DDef, PF_Point3DDef);
CHROMASIFT_FIELD_TYPE(PF_ColorDef, value, PF_Pixel, PF_Pixel);
CHROMASIFT_FIELD_TYPE(PF_ColorDef, dephault, PF_Pixel, PF_Pixel);
CHROMASIFT_FIELD_TYPE(PF_SoundWorld, fi, PF_SoundFormatInfo, PF_SoundFormatInfo);
CHROMASIFT_FIELD_TYPE(PF_RenderRequest, rect, PF_LRect, PF_LRect);
CHROMASIFT_FIELD_TYPE(PF_CheckoutResult, result_rect, PF_LRect, PF_LRect);
CHROMASIFT_FIELD_TYPE(PF_CheckoutResult, max_result_rect, PF_LRect, PF_LRect);
CHROMASIFT_FIELD_TYPE(PF_CheckoutResult, par, PF_RationalScale, PF_RationalScale);
CHROMASIFT_FIELD_TYPE(PF_PreRenderInput, output_request, PF_RenderRequest, PF_RenderRequest);
CHROMASIFT_FIELD_TYPE(PF_PreRenderOutput, result_rect, PF_LRect, PF_LRect);
CHROMASIFT_FIELD_TYPE(PF_PreRenderOutput, max_result_rect, PF_LRect, PF_LRect);
// The same request type as in PF_PreRenderInput, so code that reads the request can serve both
// render steps.
CHROMASIFT_FIELD_TYPE(PF_SmartRenderInput, output_request, PF_RenderRequest, PF_RenderRequest);
CHROMASIFT_FIELD_TYPE(PF_ChannelChunk, channel_ref, PF_ChannelRef, PF_ChannelRef);

// Records the system declares only by size: kinds it never registers, callbacks it never calls.
CHROMASIFT_RECORD(PF_Pixel16, 8, 8, 2, 2);
// 92 is 23 * 4 and no multiple of 8, which fits the alignment of 4. The union around it is aligned
// to 8 by other members.
CHROMASIFT_RECORD(PF_FixedSliderDef, 92, 92, 4, 4);
// For these opaque records the alignment counts as much as the size: a byte array of the right
// length would be aligned to 1, and the enclosing record could then place it differently.
CHROMASIFT_RECORD(PF_ArbitraryDef, 32, 32, 8, 8);
CHROMASIFT_RECORD(PF_ButtonDef, 16, 16, 8, 8);
CHROMASIFT_RECORD(PF_Point3DDef, 64, 64, 8, 8);
// Eight pointers' worth of space. If this size changed, the callbacks of PF_UtilCallbacks from
// get_platform_data onwards would move.
CHROMASIFT_RECORD(PF_ColorCallbacks, 64, 64, 8, 8);

// The body is empty of checks on purpose: a failed static_assert leaves no program to run, so
// reaching this test already means that the table holds for the target built. The other target is
// covered only by building for it.
TEST(InterfaceLayout, EveryRecordHasTheHostsLayout) { SUCCEED(); }
