/*
 * Keeps one module-wide pointer, which HandleCommand replaces and the channel access code reads
 * back.
 */
#include "host_ae/basic_suite.h"

#include <atomic>

namespace {
std::atomic<const SPBasicSuite*> basic_suite{nullptr};
}

void StoreBasicSuite(const SPBasicSuite* suite) {
    basic_suite.store(suite);
}

const SPBasicSuite* LoadBasicSuite() {
    return basic_suite.load();
}
