#pragma once
// What the smart pre-render hands the host as pre_render_data, for the smart render of the same
// frame: the host handle that holds one LayerCheckoutRecord per layer parameter, and the host's
// dispose function, so that the release function the host calls when the frame is done can free
// the handle without the in_data of a call.

#include "host_ae/ae_interface.h"
#include "host_ae/layer_checkout_record.h"

struct PreRenderData {
    PF_Handle records = nullptr;  // count LayerCheckoutRecords
    void (*dispose)(PF_Handle) = nullptr;
    A_long count = 0;
};

// A record with a handle of count default records; null when the record, the handle or the
// host's handle callbacks cannot be had.
PreRenderData* CreatePreRenderData(const PF_UtilCallbacks* utils, A_long count);

// The release function given to the host with the pre-render output: disposes the handle and
// frees the record. Null is allowed.
void DeletePreRenderData(void* pre_render_data);

// Keeps the records of a PreRenderData locked for one scope; unlocks them on every way out.
class LockedCheckoutRecords {
public:
    LockedCheckoutRecords(const PF_UtilCallbacks* utils, const PreRenderData* data);
    ~LockedCheckoutRecords();
    LockedCheckoutRecords(const LockedCheckoutRecords&) = delete;
    LockedCheckoutRecords& operator=(const LockedCheckoutRecords&) = delete;

    bool IsLocked() const { return memory_ != nullptr; }
    // Constructs count default records in the locked memory (the pre-render does, once).
    LayerCheckoutRecord* ConstructRecords(A_long count);
    // The records constructed by an earlier ConstructRecords, also of an earlier host call.
    LayerCheckoutRecord* Records() const;

private:
    const PF_UtilCallbacks* utils_;
    PF_Handle handle_ = nullptr;
    void* memory_ = nullptr;
};
