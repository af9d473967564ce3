#pragma once
// Reads a parameter's value from the host: the record is checked out for the scope of one
// object and checked in again when it goes. The host's results are not reported: a checkout that
// fails leaves the record cleared, so the value read is 0 (or false).

#include <optional>

#include "host_ae/ae_interface.h"

class xParameterBaseAE;

class ParameterCheckout {
public:
    // frame: the frame to read, or nullopt for the call's current time.
    ParameterCheckout(const xParameterBaseAE& parameter, std::optional<double> frame);
    ~ParameterCheckout();
    ParameterCheckout(const ParameterCheckout&) = delete;
    ParameterCheckout& operator=(const ParameterCheckout&) = delete;

    const PF_ParamDef& Record() const { return record_; }

private:
    const PF_InData* in_data_ = nullptr;
    bool checked_out_ = false;
    PF_ParamDef record_{};
};

// The host time of a frame: trunc(local_time_step x frame), or current_time when that is
// negative, not finite or outside 32 bits (local_time_step 0 makes frame numbers infinite).
A_long CheckoutTime(const PF_InData& in_data, double frame);
