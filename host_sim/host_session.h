#pragma once
// The state of one simulated host session that the C callbacks reach: the module, what the host
// is configured to be and do, the registered parameters, their values, the session's ledger and
// its records. Internal to the simulated host; SimulatedHost is its public face.

#include <memory>

#include "host_sim/effect_module.h"
#include "host_sim/host_config.h"
#include "host_sim/host_faults.h"
#include "host_sim/host_records.h"
#include "host_sim/ledger.h"
#include "host_sim/parameter_store.h"
#include "host_sim/parameter_values.h"
#include "platform/critical_section.h"

namespace host_sim {

struct HostSession {
    explicit HostSession(EffectModule effect) : module(std::move(effect)) {}

    EffectModule module;
    HostConfig config;
    HostFaults faults;
    std::shared_ptr<const ParameterStore> store = std::make_shared<ParameterStore>();
    ParameterValues values{store};
    std::shared_ptr<Ledger> ledger = std::make_shared<Ledger>();
    // A GLOBAL_SETUP was sent and no GLOBAL_SETDOWN since: the module is owed one before it goes.
    bool set_up = false;

    // Guards records, which callbacks of concurrent frames append to.
    platform::CriticalSection records_lock;
    HostRecords records;
};

}  // namespace host_sim
