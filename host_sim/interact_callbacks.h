#pragma once
// The host's interaction callbacks: parameter checkout and check-in, add_param during parameter
// setup, and progress. Internal to the simulated host.
//
// checkout_param(index): index 0 is the frame's input layer, 1.. the registered parameters with
// their current values (a layer parameter carries its image's world, or data null when no layer
// is chosen). An unknown index, effect_ref or a null record fails with
// PF_Err_BAD_CALLBACK_PARAM. checkin_param ends the checkout made into that record.
// progress counts every call and notes calls from threads other than the calling thread.

#include "host_ae/ae_interface.h"

namespace host_sim {

PF_InteractCallbacks InteractCallbacks();

}  // namespace host_sim
