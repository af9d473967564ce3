#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "host_sim/record_watch.h"

namespace {

using host_sim::RecordWatch;

struct Pair {
    int answer;
    int kept;
};

// A watch books a write outside the record's writable fields, and a write into its guard bytes,
// in the ledger it is checked against; a writable field and the host's own refills are fine.
TEST(RecordWatch, TellsTheWritesAnEffectMayMakeFromThoseItMayNot) {
    const struct {
        const char* what;
        void (*write)(Pair&, unsigned char* storage);
        const char* violation;  // null: none
    } cases[] = {
        {"the writable field", [](Pair& p, unsigned char*) { p.answer = 7; }, nullptr},
        {"a kept field", [](Pair& p, unsigned char*) { p.kept = 7; },
         "byte 4 of the pair, which it must not write"},
        {"the byte after the record", [](Pair&, unsigned char* s) { s[sizeof(Pair)] = 1; },
         "outside the pair"},
        {"the byte before the record", [](Pair&, unsigned char* s) { s[-1] = 1; },
         "outside the pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordWatch watch;
        Pair& pair = watch.Add("the pair", Pair{1, 2}, {HOST_SIM_FIELD_SPAN(Pair, answer)});
        pair.kept = 3;  // the host's own change, before the command
        watch.Baseline();
        c.write(pair, reinterpret_cast<unsigned char*>(&pair));
        auto ledger = std::make_shared<host_sim::Ledger>();
        watch.Check(host_sim::LedgerTargets{ledger, nullptr});
        const host_sim::Account account = ledger->Snapshot();
        if (c.violation == nullptr) {
            EXPECT_TRUE(account.IsClean()) << account.Describe();
        } else {
            ASSERT_EQ(account.violations.size(), 1u) << account.Describe();
            EXPECT_NE(account.violations[0].find(c.violation), std::string::npos)
                << account.violations[0];
        }
    }
}

}  // namespace
