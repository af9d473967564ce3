#pragma once
// What the smart pre-render hands the host as pre_render_data, for the smart render of the same
// frame: one LayerCheckoutRecord per layer parameter. It lives in the module's own memory: the
// host calls the release function whenever it likes, outside any command, when none of its
// callbacks may be used.

#include <memory>

#include "host_ae/ae_interface.h"
#include "host_ae/layer_checkout_record.h"

struct PreRenderData {
    A_long count = 0;
    std::unique_ptr<LayerCheckoutRecord[]> records;  // count default records
};

// Data with count default records; null when the memory cannot be had.
PreRenderData* CreatePreRenderData(A_long count);

// The release function given to the host with the pre-render output. Null is allowed.
void DeletePreRenderData(void* pre_render_data);
