#pragma once
// The host's basic suite of the most recent host call. Hosts that render several frames at once
// call the module from several threads, each call storing its pointer, so it is atomic.

#include "host_ae/ae_interface.h"

void StoreBasicSuite(const SPBasicSuite* suite);
const SPBasicSuite* LoadBasicSuite();
