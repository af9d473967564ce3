#pragma once
// The host's basic suite and the suites it offers through it:
//   "PF Pixel Format Suite" 1 (Premiere Pro only): records what the effect clears and adds;
//     GetPixelFormat answers a world's format code (HostConfig::reported_pixel_format, when set,
//     for every world) and fails for worlds this host did not make or that have no code;
//   "PF Param Utils Suite" 2: records every PF_UpdateParamUI call;
//   "PF AE Channel Suite" 1: see channel_suite.h.
// AcquireSuite and ReleaseSuite get no effect_ref: they are booked with the call of the calling
// thread (see CurrentTargets). Any other name or version, or a name in
// HostFaults::missing_suites, is refused with kSuiteNotFoundError and a null suite.
// Internal to the simulated host.

#include "host_ae/ae_interface.h"

namespace host_sim {

inline constexpr SPErr kSuiteNotFoundError = SPErr(PF_FourCharCode('S', '!', 'F', 'd'));

SPBasicSuite* BasicSuite();

}  // namespace host_sim
