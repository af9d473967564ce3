/*
 * Acquires host suites on demand and keeps each pointer, so later Get calls skip the host and the
 * destructor releases just what was acquired.
 */
#include "host_ae/suite_cache.h"

#include "host_ae/suite_failure.h"

namespace {

struct SuiteName {
    const char* name;
    A_long version;
};

// Indexed by the numeric value of HostSuite, so the rows must stay in the enum's order and number
// kSuiteCount; HostSuite::kParamUtils is 1 and picks the second row.
constexpr SuiteName kSuiteNames[] = {
    {kPFPixelFormatSuite, kPFPixelFormatSuiteVersion1},
    {kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1},
    {kPFChannelSuite1, kPFChannelSuiteVersion1},
};

}  // namespace

SuiteCache::SuiteCache(const SPBasicSuite* basic_suite) : basic_suite_(basic_suite) {
    if (basic_suite_ == nullptr) {
        throw SuiteFailure("basic suite");
    }
}

SuiteCache::~SuiteCache() {
    for (int i = 0; i < kSuiteCount; ++i) {
        if (suites_[i] != nullptr) {
            basic_suite_->ReleaseSuite(kSuiteNames[i].name, kSuiteNames[i].version);
        }
    }
}

const void* SuiteCache::Get(HostSuite suite) {
    const int i = static_cast<int>(suite);
    if (suites_[i] == nullptr) {
        const void* pointer = nullptr;
        SPErr error =
            basic_suite_->AcquireSuite(kSuiteNames[i].name, kSuiteNames[i].version, &pointer);
        if (error != 0 || pointer == nullptr) {
            throw SuiteFailure(kSuiteNames[i].name);
        }
        suites_[i] = pointer;
    }
    return suites_[i];
}
