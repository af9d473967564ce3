#pragma once
// The bookkeeping behind an Account: what one call (or a whole session) has out with the
// effect. Callbacks of several host threads write into the same ledger, so every operation holds
// the ledger's lock. Internal to the simulated host.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host_ae/ae_interface.h"
#include "host_sim/account.h"
#include "platform/critical_section.h"

namespace host_sim {

struct HandleRecord;

class Ledger {
public:
    // record is where the effect asked the value to be written, as filled by the host.
    void AddParamCheckout(const PF_ParamDef* record, PF_ParamIndex index);
    // Ends the checkout made into this record; failing that, the oldest one of the parameter the
    // record describes (same kind, id and name: the effect may check in a copy). False when
    // nothing matches.
    bool RemoveParamCheckout(const PF_ParamDef* record);

    void AddHandle(const HandleRecord* handle);
    void RemoveHandle(const HandleRecord* handle);

    void AddSuite(const std::string& name, A_long version);
    // False when the suite is not held.
    bool RemoveSuite(const std::string& name, A_long version);

    void AddChannel(const void* key);
    bool RemoveChannel(const void* key);

    void AddViolation(std::string text);

    Account Snapshot() const;

private:
    struct Checkout {
        const PF_ParamDef* record;
        PF_ParamIndex index;
        PF_ParamType type;
        A_long id;
        std::string name;
    };
    mutable platform::CriticalSection lock_;
    std::vector<Checkout> checkouts_;
    std::set<const HandleRecord*> handles_;
    std::map<std::pair<std::string, A_long>, int> suites_;
    std::multiset<const void*> channels_;
    std::vector<std::string> violations_;
};

// Where a callback without an effect_ref (handles, suites, iterate_generic) books what it does:
// the call it belongs to and the session, or, when neither can be told, the process-wide ledger
// of unattributed findings.
struct LedgerTargets {
    std::shared_ptr<Ledger> call;
    std::shared_ptr<Ledger> session;
};

std::shared_ptr<Ledger> UnattributedLedger();

// Books a violation in every ledger of the targets, or in the unattributed ledger when there is
// none.
void RecordViolation(const LedgerTargets& targets, const std::string& text);

}  // namespace host_sim
