/*
 * Serves the layer channels listed in the session's configuration through the channel suite. An
 * effect asks for a count, gets a reference and description by index, checks the channel out with
 * that reference and returns the chunk. Each checkout makes its own buffer, whose address is the
 * key in the context's buffer map and in the ledgers of the call and the session. The entry points
 * run inside GuardCallback, so an exception becomes an error code, and they consult NoteCallback,
 * which may order a failure.
 */
#include "host_sim/channel_suite.h"

#include <cstring>
#include <optional>
#include <vector>

#include "host_sim/call_context.h"
#include "host_sim/forbidden_slot.h"
#include "host_sim/host_session.h"

namespace host_sim {

namespace {

constexpr A_long kChannelRefMagic = 0x43484E4C;  // marks channel references this host made

// Null for a layer without channels, a negative index or one past the end. The result points into
// the session's configuration and is valid only while that list stays unchanged.
const LayerChannel* FindChannel(const CallContext& context, PF_ParamIndex index, A_long channel) {
    const auto& channels = context.session.config.layer_channels;
    auto it = channels.find(index);
    if (it == channels.end() || channel < 0 || std::size_t(channel) >= it->second.size()) {
        return nullptr;
    }
    return &it->second[std::size_t(channel)];
}

// Bytes per value; 0 marks a type this suite does not serve, and CheckoutLayerChannel refuses it.
std::size_t DataTypeBytes(PF_DataType type) {
    return type == PF_DataType_FLOAT ? 4 : type == PF_DataType_DOUBLE ? 8 : 0;
}

PF_Err GetLayerChannelCount(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long* count) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "GetLayerChannelCount");
        if (context == nullptr || count == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // An ordered failure returns before anything is written, so the effect's count keeps its
        // old value.
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kGetLayerChannelCount)) {
            return *failing;
        }
        const auto& channels = context->session.config.layer_channels;
        auto it = channels.find(index);
        *count = it == channels.end() ? 0 : A_long(it->second.size());
        return PF_Err_NONE;
    });
}

// A channel that does not exist is not an error: found becomes 0, the result is PF_Err_NONE, and
// channel_ref and desc are left untouched.
PF_Err GetLayerChannelIndexedRefAndDesc(PF_ProgPtr effect_ref, PF_ParamIndex index,
                                        A_long channel_index, PF_Boolean* found,
                                        PF_ChannelRef* channel_ref, PF_ChannelDesc* desc) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "GetLayerChannelIndexedRefAndDesc");
        if (context == nullptr || found == nullptr || channel_ref == nullptr || desc == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kGetLayerChannelIndexedRefAndDesc)) {
            return *failing;
        }
        const LayerChannel* channel = FindChannel(*context, index, channel_index);
        *found = channel != nullptr ? 1 : 0;
        if (channel != nullptr) {
            *channel_ref = PF_ChannelRef{};
            // The reference carries the layer and channel numbers, not a pointer, so a checkout
            // looks the channel up again and can refuse a reference that no longer fits.
            channel_ref->opaque[0] = kChannelRefMagic;
            channel_ref->opaque[1] = index;
            channel_ref->opaque[2] = channel_index;
            *desc = PF_ChannelDesc{};
            desc->channel_type = channel->channel_type;
            std::memcpy(desc->name, channel->name, sizeof desc->name);
            // The copy takes the full field, so a name that fills it loses its last character to
            // the terminator.
            desc->name[sizeof desc->name - 1] = '\0';
            desc->data_type = channel->data_type;
            desc->dimension = 1;
        }
        return PF_Err_NONE;
    });
}

// The time arguments are ignored: a channel holds the same data at every time.
PF_Err CheckoutLayerChannel(PF_ProgPtr effect_ref, PF_ChannelRef* channel_ref, A_long /*what_time*/,
                            A_long /*duration*/, A_u_long /*time_scale*/, PF_DataType data_type,
                            PF_ChannelChunk* chunk) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "CheckoutLayerChannel");
        if (context == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        if (const std::optional<PF_Err> failing =
                context->NoteCallback(HostCallback::kCheckoutLayerChannel)) {
            return *failing;
        }
        if (channel_ref == nullptr || chunk == nullptr ||
            channel_ref->opaque[0] != kChannelRefMagic) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        const LayerChannel* channel =
            FindChannel(*context, channel_ref->opaque[1], channel_ref->opaque[2]);
        const std::size_t value_bytes = DataTypeBytes(data_type);
        // No conversion is done, so the requested type must be the stored one. The data must also
        // cover the whole area: 4 by 3 floats need 4 * 3 * 4 = 48 bytes; more is accepted.
        if (channel == nullptr || channel->data_type != data_type || value_bytes == 0 ||
            channel->width < 0 || channel->height < 0 ||
            channel->data.size() <
                std::size_t(channel->width) * std::size_t(channel->height) * value_bytes) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // The effect gets a copy of its own, so concurrent frames never share channel memory.
        std::vector<unsigned char> buffer(channel->data);
        // A channel of zero area may have no data. One byte gives its buffer a real address, which
        // the key and dataPV need.
        if (buffer.empty()) {
            buffer.resize(1);
        }
        // Taken before the buffer is moved into the map; moving a vector hands over its memory, so
        // both this key and dataPV stay valid.
        const void* key = buffer.data();
        *chunk = PF_ChannelChunk{};
        chunk->channel_ref = *channel_ref;
        chunk->widthL = channel->width;
        chunk->heightL = channel->height;
        chunk->dimensionL = 1;
        chunk->row_bytesL = A_long(std::size_t(channel->width) * value_bytes);
        chunk->data_type = data_type;
        chunk->dataPV = buffer.data();
        {
            platform::CriticalSectionLock hold(context->lock);
            context->channel_buffers.emplace(key, std::move(buffer));
        }
        context->ledger->AddChannel(key);
        context->session.ledger->AddChannel(key);
        return PF_Err_NONE;
    });
}

PF_Err CheckinLayerChannel(PF_ProgPtr effect_ref, PF_ChannelRef* /*channel_ref*/,
                           PF_ChannelChunk* chunk) {
    return GuardCallback([&]() -> PF_Err {
        CallContext* context = ContextOfCallback(effect_ref, "CheckinLayerChannel");
        if (context == nullptr || chunk == nullptr) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        // Kept for the end instead of returned at once: a check-in told to fail still gives the
        // channel back, so the ordered error does not leave a checkout behind.
        const std::optional<PF_Err> failing =
            context->NoteCallback(HostCallback::kCheckinLayerChannel);
        const void* key = chunk->dataPV;
        // The chunk's data pointer alone identifies the checkout, so the effect must return it
        // unchanged. A second check-in of the same chunk finds no entry and ends here.
        if (!context->ledger->RemoveChannel(key)) {
            context->ledger->AddViolation(
                "CheckinLayerChannel of a channel that is not checked out");
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        context->session.ledger->RemoveChannel(key);
        platform::CriticalSectionLock hold(context->lock);
        // Frees the copy, after which the chunk's dataPV must not be used.
        context->channel_buffers.erase(key);
        return failing.value_or(PF_Err_NONE);
    });
}

PF_ChannelSuite1 MakeChannelSuite() {
    PF_ChannelSuite1 suite{};
    suite.PF_GetLayerChannelCount = GetLayerChannelCount;
    suite.PF_GetLayerChannelIndexedRefAndDesc = GetLayerChannelIndexedRefAndDesc;
    // Filled with a ForbiddenSlot function for this slot's type, so the entry is not left null by
    // the zeroed suite.
    suite.PF_GetLayerChannelTypedRefAndDesc =
        ForbiddenSlot<"PF_GetLayerChannelTypedRefAndDesc">(suite.PF_GetLayerChannelTypedRefAndDesc);
    suite.PF_CheckoutLayerChannel = CheckoutLayerChannel;
    suite.PF_CheckinLayerChannel = CheckinLayerChannel;
    return suite;
}

// One table serves all sessions; it holds only function pointers, and the call is found anew from
// each effect_ref.
const PF_ChannelSuite1 kChannelSuite = MakeChannelSuite();

}  // namespace

const PF_ChannelSuite1* ChannelSuite() {
    return &kChannelSuite;
}

}  // namespace host_sim
