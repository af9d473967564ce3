#pragma once
// Fixtures of the host adapter's tests: a log that is switched on for the whole program (its
// file in a home folder of the program's own), a view of what one test step added to it, and
// the simulated host playing towards the test effect in this process.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host_sim/simulated_host.h"
#include "test_effect.h"
#include "tests/diagnostics/diagnostics_test_support.h"

namespace host_ae_test {

// The process's log is created once, on first use: the file must exist before any test runs.
class LoggingEnvironment : public testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<diagnostics_test::TemporaryHome>();
        home_->CreateLogFile("");
    }
    void TearDown() override { home_.reset(); }

    static std::string LogText() { return instance_->home_->ReadLogFile(); }

    static void Install() {
        instance_ = new LoggingEnvironment();
        testing::AddGlobalTestEnvironment(instance_);
    }

private:
    static inline LoggingEnvironment* instance_ = nullptr;
    std::unique_ptr<diagnostics_test::TemporaryHome> home_;
};

// What the log gained since construction, with the file's line ends read back as "\n".
class LogWatch {
public:
    LogWatch() : start_(LoggingEnvironment::LogText().size()) {}

    std::string Added() const {
        const std::string text = LoggingEnvironment::LogText();
        std::string added;
        for (std::size_t i = start_; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                continue;
            }
            added += text[i];
        }
        return added;
    }

private:
    std::size_t start_;
};

inline int CountOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A simulated host of the given configuration playing towards TestEntry, with a fresh bench.
inline host_sim::SimulatedHost MakeHost(host_sim::HostConfig config = {}) {
    ResetBench();
    return host_sim::SimulatedHost(host_sim::EffectModule::FromEntry(&TestEntry), config);
}

// A host whose parameters are set up (global, parameter and sequence setup), bench reset after.
inline host_sim::SimulatedHost MakeSetUpHost(host_sim::HostConfig config = {}) {
    host_sim::SimulatedHost host = MakeHost(config);
    const host_sim::CallResult setup = host.SetUp();
    EXPECT_EQ(setup.result, PF_Err_NONE);
    EXPECT_TRUE(setup.account.IsClean()) << setup.account.Describe();
    ResetBench();
    return host;
}

// Runs probe inside a SEQUENCE_SETUP call of host, on the effect object of that call.
inline host_sim::CallResult RunInCall(host_sim::SimulatedHost& host,
                                      std::function<PF_Err(TestEffect&)> probe,
                                      PF_Cmd command = PF_Cmd_SEQUENCE_SETUP,
                                      const char* operation = "SequenceSetup",
                                      void* extra = nullptr) {
    TheBench().action_on = operation;
    TheBench().action = std::move(probe);
    host_sim::CallResult call = host.Command(command, extra);
    TheBench().action = nullptr;
    return call;
}

}  // namespace host_ae_test
