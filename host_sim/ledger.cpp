/*
 * Records what an effect currently holds (parameter checkouts, handles, suites and channels) and
 * the violations found. Add and Remove calls change these collections under one lock, and Snapshot
 * copies what is left into an Account, so an entry without its matching removal shows up there as
 * still out. RecordViolation passes a finding to the ledgers of a call and its session, or to a
 * process-wide one when neither is known.
 */
#include "host_sim/ledger.h"

#include "host_sim/host_handles.h"
#include "host_sim/parameter_store.h"

namespace host_sim {

// The record must already be filled, since its identity is copied here for later matching. Two
// checkouts into the same record make two entries and need two check-ins.
void Ledger::AddParamCheckout(const PF_ParamDef* record, PF_ParamIndex index) {
    platform::CriticalSectionLock hold(lock_);
    checkouts_.push_back(
        Checkout{record, index, record->param_type, record->uu.id, ParamName(*record)});
}

bool Ledger::RemoveParamCheckout(const PF_ParamDef* record) {
    platform::CriticalSectionLock hold(lock_);
    // Exact addresses are tried before descriptions. If one parameter is out in records A and then
    // B, checking in B removes B's entry although A's would match by kind, id and name; checking
    // in a copy C removes A's, the older one.
    for (auto it = checkouts_.begin(); it != checkouts_.end(); ++it) {
        if (it->record == record) {
            checkouts_.erase(it);
            return true;
        }
    }
    const std::string name = ParamName(*record);
    for (auto it = checkouts_.begin(); it != checkouts_.end(); ++it) {
        if (it->type == record->param_type && it->id == record->uu.id && it->name == name) {
            checkouts_.erase(it);
            return true;
        }
    }
    return false;
}

void Ledger::AddHandle(const HandleRecord* handle) {
    platform::CriticalSectionLock hold(lock_);
    handles_.insert(handle);
}

// Erasing a handle that is not in the set does nothing, so no result is reported.
void Ledger::RemoveHandle(const HandleRecord* handle) {
    platform::CriticalSectionLock hold(lock_);
    handles_.erase(handle);
}

void Ledger::AddSuite(const std::string& name, A_long version) {
    platform::CriticalSectionLock hold(lock_);
    // A new key starts at 0 and becomes 1 here. Versions of one suite are counted separately.
    ++suites_[{name, version}];
}

bool Ledger::RemoveSuite(const std::string& name, A_long version) {
    platform::CriticalSectionLock hold(lock_);
    auto it = suites_.find({name, version});
    if (it == suites_.end()) {
        return false;
    }
    // The entry goes when its count reaches zero, so a later release finds nothing and returns
    // false. After two acquisitions and one release the suite is still listed, with count 1.
    if (--it->second == 0) {
        suites_.erase(it);
    }
    return true;
}

void Ledger::AddChannel(const void* key) {
    platform::CriticalSectionLock hold(lock_);
    channels_.insert(key);
}

bool Ledger::RemoveChannel(const void* key) {
    platform::CriticalSectionLock hold(lock_);
    auto it = channels_.find(key);
    if (it == channels_.end()) {
        return false;
    }
    // Erasing by iterator removes one checkout; erasing by key would drop all checkouts of the
    // same channel at once.
    channels_.erase(it);
    return true;
}

void Ledger::AddViolation(std::string text) {
    platform::CriticalSectionLock hold(lock_);
    violations_.push_back(std::move(text));
}

Account Ledger::Snapshot() const {
    // One hold of the lock covers the whole copy, so the lists describe the same moment.
    platform::CriticalSectionLock hold(lock_);
    Account account;
    for (const Checkout& checkout : checkouts_) {
        account.params_checked_out.push_back({checkout.index, checkout.name});
    }
    // A handle leaves this set (under this lock) before it is destroyed, so reading it is safe.
    for (const HandleRecord* handle : handles_) {
        account.handles_allocated.push_back({handle->size, handle->locks.load()});
    }
    for (const auto& [key, count] : suites_) {
        account.suites_acquired.push_back({key.first, key.second, count});
    }
    account.channels_checked_out = int(channels_.size());
    account.violations = violations_;
    return account;
}

std::shared_ptr<Ledger> UnattributedLedger() {
    // Never destroyed: handles booked here may be disposed of during the process's end.
    static auto* ledger = new std::shared_ptr<Ledger>(std::make_shared<Ledger>());
    return *ledger;
}

void RecordViolation(const LedgerTargets& targets, const std::string& text) {
    if (targets.call == nullptr && targets.session == nullptr) {
        UnattributedLedger()->AddViolation(text);
        return;
    }
    if (targets.call != nullptr) {
        targets.call->AddViolation(text);
    }
    if (targets.session != nullptr) {
        targets.session->AddViolation(text);
    }
}

}  // namespace host_sim
