/*
 * Allocates the pre-render data and its records without throwing, so exhausted memory comes back
 * as null, and frees both together.
 */
#include "host_ae/pre_render_data.h"

#include <new>

PreRenderData* CreatePreRenderData(A_long count) {
    if (count < 0) {
        return nullptr;
    }
    std::unique_ptr<PreRenderData> data(new (std::nothrow) PreRenderData);
    if (data == nullptr) {
        return nullptr;
    }
    // A count of 0 still allocates one record.
    data->records.reset(new (std::nothrow) LayerCheckoutRecord[count > 0 ? count : 1]);
    if (data->records == nullptr) {
        return nullptr;
    }
    data->count = count;
    return data.release();
}

void DeletePreRenderData(void* pre_render_data) {
    delete static_cast<PreRenderData*>(pre_render_data);
}
