#pragma once
// The records the host lends an effect for its commands (in_data, out_data, the parameter array,
// worlds, the smart-render records), kept where the host can tell what the effect did to them:
// each record lies between guard bytes, and after every command every byte outside the fields
// the effect may write is compared with what the host put there. A write past a field or into a
// field the effect must leave alone is a violation. Internal to the simulated host.

#include <cstddef>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "host_sim/ledger.h"
#include "platform/critical_section.h"

namespace host_sim {

// Bytes of a record the effect may write, by offset and size.
struct FieldSpan {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// The span of a field: HOST_SIM_FIELD_SPAN(PF_OutData, return_msg).
#define HOST_SIM_FIELD_SPAN(Record, field)                                    \
    ::host_sim::FieldSpan {                                                   \
        offsetof(Record, field), sizeof(static_cast<Record*>(nullptr)->field) \
    }

// What fills the fields an effect has no business reading: a pointer of these bytes is no
// address, a count or size of them is absurd, so a read of the wrong field shows.
inline constexpr unsigned char kUnreadByte = 0xA7;
inline constexpr std::size_t kGuardBytes = 32;
inline constexpr unsigned char kGuardByte = 0xFD;

class RecordWatch {
public:
    RecordWatch() = default;
    RecordWatch(const RecordWatch&) = delete;
    RecordWatch& operator=(const RecordWatch&) = delete;

    // A record between guard bytes, holding value; watched from now on with what it holds now
    // as what the host put there. The address stays valid as long as the watch.
    template <class T>
    T& Add(std::string name, const T& value, std::vector<FieldSpan> writable = {}) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= kGuardBytes);
        platform::CriticalSectionLock hold(lock_);
        Entry& entry = entries_.emplace_back(std::move(name), sizeof(T), std::move(writable));
        T* record = new (entry.Record()) T(value);
        entry.TakeBaseline();
        return *record;
    }

    // What every record holds now is what the host put there (after the host refilled them).
    void Baseline();
    // Books a violation for every record whose guards, or bytes outside its writable fields,
    // differ from the baseline.
    void Check(const LedgerTargets& targets) const;

private:
    struct Entry {
        Entry(std::string record_name, std::size_t record_size, std::vector<FieldSpan> spans);
        unsigned char* Record() { return storage.get() + kGuardBytes; }
        const unsigned char* Record() const { return storage.get() + kGuardBytes; }
        void TakeBaseline();
        bool Writable(std::size_t offset) const;

        std::string name;
        std::size_t size;
        std::vector<FieldSpan> writable;
        std::unique_ptr<unsigned char[]> storage;  // guard, record, guard
        std::vector<unsigned char> baseline;
    };

    mutable platform::CriticalSection lock_;
    std::deque<Entry> entries_;
};

}  // namespace host_sim
