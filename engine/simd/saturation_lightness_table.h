#pragma once
// Saturation and lightness of an 8-bit pixel depend only on its largest and smallest
// (premultiplied) channel, so their gates and curve factors can be looked up by that pair instead
// of being computed, with a power function call each, for every pixel. Each entry is worked out
// by the scalar code the first time a pixel needs it, so the table is exact by construction and
// costs only the pairs a frame has. Lightness, nearly a function of max + min alone (at most three
// values per sum), is remembered per sum as well, so most entries cost one power function call.
// Rows fill the table concurrently: every access is atomic, and two threads that compute the same
// entry store the same bits.

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>

#include "engine/channel_range.h"

class SaturationLightnessTable {
public:
    // One entry per pair max >= min of 8-bit channel values.
    static constexpr int kEntries = 256 * 257 / 2;

    // Worth having when a curve needs the power function on saturation or lightness.
    static bool Wanted(const SelectionRanges& ranges) {
        return ranges.saturation.exponent > 0.0 || ranges.lightness.exponent > 0.0;
    }

    // Null when the memory cannot be had: the kernels then compute every pixel.
    static std::unique_ptr<SaturationLightnessTable> Create(const SelectionRanges& ranges);

    // Whether saturation and lightness of a pixel with these largest and smallest channels lie
    // in their ranges; if so, the factors their curves multiply the weight by (exactly 1 for a
    // channel without a curve). 0 <= min <= max <= 255.
    bool Lookup(int max, int min, double& saturation_factor, double& lightness_factor) const {
        const int index = max * (max + 1) / 2 + min;
        std::uint8_t state =
            std::atomic_ref<std::uint8_t>(states_[index]).load(std::memory_order_acquire);
        if (state == kUnknown) {
            state = Fill(index, max, min);
        }
        if (state == kOutside) {
            return false;
        }
        saturation_factor =
            std::bit_cast<double>(std::atomic_ref<std::uint64_t>(factors_[index].saturation)
                                      .load(std::memory_order_relaxed));
        lightness_factor =
            std::bit_cast<double>(std::atomic_ref<std::uint64_t>(factors_[index].lightness)
                                      .load(std::memory_order_relaxed));
        return true;
    }

    SaturationLightnessTable(const SaturationLightnessTable&) = delete;
    SaturationLightnessTable& operator=(const SaturationLightnessTable&) = delete;

private:
    static constexpr std::uint8_t kUnknown = 0;
    static constexpr std::uint8_t kOutside = 1;
    static constexpr std::uint8_t kInside = 2;

    struct Factors {
        std::uint64_t saturation;  // bits of the double
        std::uint64_t lightness;
    };

    // A lightness of pairs with one sum, with its gate and factor.
    struct SumEntry {
        std::uint64_t lightness;  // bits of the double
        std::uint64_t factor;
    };
    static constexpr int kSums = 2 * 255 + 1;
    static constexpr int kSlotsPerSum = 3;
    static constexpr std::uint8_t kClaimed = 3;  // a thread is writing the sum's entry

    explicit SaturationLightnessTable(const SelectionRanges& ranges) : ranges_(ranges) {}

    // Computes and publishes one entry; returns its state.
    std::uint8_t Fill(int index, int max, int min) const;
    // The lightness gate and factor, from the sum's entry when it holds this very lightness.
    bool LightnessFactor(int sum, double lightness, double& factor) const;

    SelectionRanges ranges_;
    // Written once per entry (or more, with the same bits) through atomic references only.
    alignas(std::atomic_ref<std::uint64_t>::required_alignment) mutable Factors factors_[kEntries];
    mutable std::uint8_t states_[kEntries] = {};
    alignas(std::atomic_ref<std::uint64_t>::required_alignment) mutable SumEntry
        sums_[kSums][kSlotsPerSum];
    mutable std::uint8_t sum_states_[kSums][kSlotsPerSum] = {};
};
