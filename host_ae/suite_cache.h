#pragma once
// Short-lived holder of host suites: each suite is acquired once, on first use, and every suite
// acquired is released when the cache goes out of scope, also when a failure passes through.

#include "host_ae/ae_interface.h"

enum class HostSuite { kPixelFormat, kParamUtils, kChannel };

class SuiteCache {
public:
    // A null basic suite raises SuiteFailure.
    explicit SuiteCache(const SPBasicSuite* basic_suite);
    ~SuiteCache();
    SuiteCache(const SuiteCache&) = delete;
    SuiteCache& operator=(const SuiteCache&) = delete;

    // The suite, acquiring it first if needed; SuiteFailure when the host refuses or gives null.
    const void* Get(HostSuite suite);

    const PF_PixelFormatSuite1* PixelFormatSuite() {
        return static_cast<const PF_PixelFormatSuite1*>(Get(HostSuite::kPixelFormat));
    }
    const PF_ParamUtilsSuite1* ParamUtilsSuite() {
        return static_cast<const PF_ParamUtilsSuite1*>(Get(HostSuite::kParamUtils));
    }
    const PF_ChannelSuite1* ChannelSuite() {
        return static_cast<const PF_ChannelSuite1*>(Get(HostSuite::kChannel));
    }

private:
    static constexpr int kSuiteCount = 3;
    const SPBasicSuite* basic_suite_;
    const void* suites_[kSuiteCount] = {};
};
