#pragma once
// "PF AE Channel Suite" 1: the auxiliary channels of layer parameters. A layer has none unless
// HostConfig::layer_channels gives it some; a checkout lends the effect a copy of the channel's
// values (so concurrent frames share nothing) until it checks the channel in. Checkouts not
// checked in show in the account. Internal to the simulated host.

#include "host_ae/ae_interface.h"

namespace host_sim {

const PF_ChannelSuite1* ChannelSuite();

}  // namespace host_sim
