#include "host_ae/pre_render_data.h"

#include <new>

PreRenderData* CreatePreRenderData(const PF_UtilCallbacks* utils, A_long count) {
    if (utils == nullptr || utils->host_new_handle == nullptr ||
        utils->host_dispose_handle == nullptr || count < 0) {
        return nullptr;
    }
    PreRenderData* data = new (std::nothrow) PreRenderData;
    if (data == nullptr) {
        return nullptr;
    }
    data->records =
        utils->host_new_handle(static_cast<A_u_longlong>(count) * sizeof(LayerCheckoutRecord));
    if (data->records == nullptr) {
        delete data;
        return nullptr;
    }
    data->dispose = utils->host_dispose_handle;
    data->count = count;
    return data;
}

void DeletePreRenderData(void* pre_render_data) {
    PreRenderData* data = static_cast<PreRenderData*>(pre_render_data);
    if (data == nullptr) {
        return;
    }
    if (data->records != nullptr && data->dispose != nullptr) {
        data->dispose(data->records);
    }
    delete data;
}

LockedCheckoutRecords::LockedCheckoutRecords(const PF_UtilCallbacks* utils,
                                             const PreRenderData* data)
    : utils_(utils) {
    if (utils_ == nullptr || utils_->host_lock_handle == nullptr ||
        utils_->host_unlock_handle == nullptr || data == nullptr || data->records == nullptr) {
        return;
    }
    memory_ = utils_->host_lock_handle(data->records);
    if (memory_ != nullptr) {
        handle_ = data->records;
    }
}

LayerCheckoutRecord* LockedCheckoutRecords::ConstructRecords(A_long count) {
    LayerCheckoutRecord* records = static_cast<LayerCheckoutRecord*>(memory_);
    for (A_long i = 0; i < count; ++i) {
        new (records + i) LayerCheckoutRecord{};
    }
    return records;
}

LayerCheckoutRecord* LockedCheckoutRecords::Records() const {
    if (memory_ == nullptr) {
        return nullptr;
    }
    // The host may have moved the bytes while the handle was unlocked.
    return std::launder(static_cast<LayerCheckoutRecord*>(memory_));
}

LockedCheckoutRecords::~LockedCheckoutRecords() {
    if (handle_ != nullptr) {
        utils_->host_unlock_handle(handle_);
    }
}
