#pragma once
// A fixture that drives the tiny effect in-process, with its behaviour reset for every test.

#include <gtest/gtest.h>

#include "host_sim/simulated_host.h"
#include "tiny_effect.h"

class TinyHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        tiny::behaviour = tiny::Behaviour{};
        tiny::delete_calls = 0;
        tiny::premiere_format = PrPixelFormat{};
    }

    // A host with the tiny effect set up (global, parameter and sequence setup).
    static host_sim::SimulatedHost MakeHost(host_sim::HostConfig config = {}) {
        host_sim::SimulatedHost host(host_sim::EffectModule::FromEntry(tiny::Entry),
                                     std::move(config));
        const host_sim::CallResult setup = host.SetUp();
        EXPECT_EQ(setup.result, PF_Err_NONE);
        return host;
    }

    static host_sim::HostConfig Dialect(host_sim::HostDialect dialect) {
        host_sim::HostConfig config;
        config.dialect = dialect;
        return config;
    }
};

// An input image whose pixel (x, y) is (x, y, x + y, 255) in its own channel scale.
inline host_sim::Image Gradient(host_sim::PixelFormat format, const host_sim::ImageLayout& layout) {
    host_sim::Image image(format, layout);
    for (A_long y = 0; y < image.Height(); ++y) {
        for (A_long x = 0; x < image.Width(); ++x) {
            image.SetPixel(x, y, host_sim::Rgba{double(x), double(y), double(x + y), 255});
        }
    }
    return image;
}
