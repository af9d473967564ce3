/*
 * Detects writes by an effect beyond what it may touch in the records lent to it. Each record sits
 * in one heap block between two guard strips, with a separate copy of its bytes as the baseline,
 * and Check compares the block with both. Baseline has to run after the host itself changes a
 * record, or the host's own writes would be booked as the effect's. Both take the watch's lock for
 * the whole pass, so an Add on another thread waits.
 */
#include "host_sim/record_watch.h"

#include <cstring>

namespace host_sim {

// A 40-byte record gets a block of 104 bytes: front guard at 0 to 31, record at 32 to 71, back
// guard at 72 to 103.
RecordWatch::Entry::Entry(std::string record_name, std::size_t record_size,
                          std::vector<FieldSpan> spans)
    : name(std::move(record_name)),
      size(record_size),
      writable(std::move(spans)),
      // new[] aligns to the largest fundamental alignment, and the guard keeps that.
      storage(new unsigned char[record_size + 2 * kGuardBytes]) {
    std::memset(storage.get(), kGuardByte, kGuardBytes);
    // Bytes the host never writes (padding between fields) hold the unread pattern too: the
    // checks compare every byte, and comparing indeterminate ones decides nothing.
    std::memset(storage.get() + kGuardBytes, kUnreadByte, size);
    std::memset(storage.get() + kGuardBytes + size, kGuardByte, kGuardBytes);
}

void RecordWatch::Entry::TakeBaseline() {
    baseline.assign(Record(), Record() + size);
}

// Spans are half open: offset 8 with size 4 allows bytes 8 to 11. A record without spans may not
// be written at all.
bool RecordWatch::Entry::Writable(std::size_t offset) const {
    for (const FieldSpan& span : writable) {
        if (offset >= span.offset && offset < span.offset + span.size) {
            return true;
        }
    }
    return false;
}

void RecordWatch::Baseline() {
    platform::CriticalSectionLock hold(lock_);
    for (Entry& entry : entries_) {
        entry.TakeBaseline();
    }
}

void RecordWatch::Check(const LedgerTargets& targets) const {
    platform::CriticalSectionLock hold(lock_);
    for (const Entry& entry : entries_) {
        const unsigned char* front = entry.storage.get();
        const unsigned char* back = entry.Record() + entry.size;
        for (std::size_t i = 0; i < kGuardBytes; ++i) {
            if (front[i] != kGuardByte || back[i] != kGuardByte) {
                RecordViolation(targets, "the effect wrote outside " + entry.name +
                                             " (the guard bytes around it changed)");
                // One violation per record is enough for the guards; the scan of the record's own
                // bytes still follows.
                break;
            }
        }
        for (std::size_t offset = 0; offset < entry.size; ++offset) {
            if (entry.Record()[offset] != entry.baseline[offset] && !entry.Writable(offset)) {
                RecordViolation(targets, "the effect wrote byte " + std::to_string(offset) +
                                             " of " + entry.name + ", which it must not write");
                break;
            }
        }
    }
}

}  // namespace host_sim
