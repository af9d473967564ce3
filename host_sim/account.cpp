/*
 * Judges and words the findings held in the account's lists, and joins accounts by appending one
 * to the other.
 */
#include "host_sim/account.h"

namespace host_sim {

// Counts handles, not locks: a handle locked three times adds 1.
int Account::HandlesLocked() const {
    int locked = 0;
    for (const Handle& handle : handles_allocated) {
        locked += handle.lock_count > 0 ? 1 : 0;
    }
    return locked;
}

// Locked handles need no test of their own, since they are entries of handles_allocated as well.
bool Account::IsClean() const {
    return params_checked_out.empty() && handles_allocated.empty() && suites_acquired.empty() &&
           channels_checked_out == 0 && violations.empty();
}

// A 64-byte handle locked twice gives "handle of 64 bytes not disposed, locked 2 time(s)"; with a
// lock count of 0 the part after the comma is left out.
std::string Account::Describe() const {
    std::string text;
    for (const ParamCheckout& param : params_checked_out) {
        text += "parameter " + std::to_string(param.index) + " \"" + param.name +
                "\" checked out and not checked in\n";
    }
    for (const Handle& handle : handles_allocated) {
        text += "handle of " + std::to_string(handle.size) + " bytes not disposed";
        if (handle.lock_count > 0) {
            text += ", locked " + std::to_string(handle.lock_count) + " time(s)";
        }
        text += "\n";
    }
    for (const Suite& suite : suites_acquired) {
        text += "suite \"" + suite.name + "\" version " + std::to_string(suite.version) +
                " acquired " + std::to_string(suite.count) + " time(s) more than released\n";
    }
    if (channels_checked_out > 0) {
        text += std::to_string(channels_checked_out) + " layer channel(s) not checked in\n";
    }
    for (const std::string& violation : violations) {
        text += "violation: " + violation + "\n";
    }
    return text.empty() ? "clean" : text;
}

// Entries are appended, not combined: a suite held in both accounts gives two entries, each with
// its own count. The other account must be a different object, because a vector cannot insert its
// own range into itself.
void Account::Merge(const Account& other) {
    params_checked_out.insert(params_checked_out.end(), other.params_checked_out.begin(),
                              other.params_checked_out.end());
    handles_allocated.insert(handles_allocated.end(), other.handles_allocated.begin(),
                             other.handles_allocated.end());
    suites_acquired.insert(suites_acquired.end(), other.suites_acquired.begin(),
                           other.suites_acquired.end());
    channels_checked_out += other.channels_checked_out;
    violations.insert(violations.end(), other.violations.begin(), other.violations.end());
}

}  // namespace host_sim
