/*
 * Computes on demand whether an 8-bit pixel's saturation and lightness lie in the selected ranges,
 * with their curve factors, and keeps the answers for threads sharing the table. Fill works out
 * one entry from the largest and smallest channel and asks LightnessFactor, which has its own
 * cache by channel sum. In both, the state is stored after the data it covers.
 */
#include "engine/simd/saturation_lightness_table.h"

#include <new>

#include "engine/hsl_color.h"
#include "engine/pixel_formats.h"

// Gives null when the allocation fails, so the caller has to check.
std::unique_ptr<SaturationLightnessTable> SaturationLightnessTable::Create(
    const SelectionRanges& ranges) {
    return std::unique_ptr<SaturationLightnessTable>(new (std::nothrow)
                                                         SaturationLightnessTable(ranges));
}

// The index must belong to this max and min. Threads filling one entry together store identical
// bits, so no claim is needed.
std::uint8_t SaturationLightnessTable::Fill(int index, int max, int min) const {
    // A pixel with these extremes; which channel holds which does not change saturation or
    // lightness. The normalised values are those SelectionWeight sees.
    constexpr double k = PixelARGB8::kNormalizeFactor;
    const NormalizedColor color{static_cast<double>(max) * k, static_cast<double>(min) * k,
                                static_cast<double>(min) * k};
    const HslColor hsl = RgbToHsl<false>(color);
    double saturation = hsl.saturation;
    std::uint8_t state = kOutside;
    double lightness_factor = 1.0;
    // InWrappingRange may raise saturation by 1, and the curve below needs the raised value: with
    // a range of 0.9 to 1.2, 0.1 becomes 1.1.
    if (InWrappingRange(saturation, ranges_.saturation) &&
        LightnessFactor(max + min, hsl.lightness, lightness_factor)) {
        // 1 x factor is the factor itself, so the kernel's weight x factor is the scalar product.
        const double saturation_factor = ApplyRangeCurve(1.0, saturation, ranges_.saturation);
        std::atomic_ref<std::uint64_t>(factors_[index].saturation)
            .store(std::bit_cast<std::uint64_t>(saturation_factor), std::memory_order_relaxed);
        std::atomic_ref<std::uint64_t>(factors_[index].lightness)
            .store(std::bit_cast<std::uint64_t>(lightness_factor), std::memory_order_relaxed);
        state = kInside;
    }
    // Release order publishes the factors with the state. For kOutside they stay unwritten, so the
    // state must be read first.
    std::atomic_ref<std::uint8_t>(states_[index]).store(state, std::memory_order_release);
    return state;
}

bool SaturationLightnessTable::LightnessFactor(int sum, double lightness, double& factor) const {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(lightness);
    for (int slot = 0; slot < kSlotsPerSum; ++slot) {
        const std::uint8_t state =
            std::atomic_ref<std::uint8_t>(sum_states_[sum][slot]).load(std::memory_order_acquire);
        SumEntry& entry = sums_[sum][slot];
        // Claimed slots may be half written and are skipped. Comparing bits keeps pairs such as
        // 200 + 100 and 180 + 120 apart unless their lightness is the identical double.
        if ((state == kInside || state == kOutside) &&
            std::atomic_ref<std::uint64_t>(entry.lightness).load(std::memory_order_relaxed) ==
                bits) {
            factor = std::bit_cast<double>(
                std::atomic_ref<std::uint64_t>(entry.factor).load(std::memory_order_relaxed));
            return state == kInside;
        }
    }
    double value = lightness;
    const bool inside = InWrappingRange(value, ranges_.lightness);
    factor = inside ? ApplyRangeCurve(1.0, value, ranges_.lightness) : 1.0;
    // A free slot takes the result; a thread that loses the race for it only computes.
    for (int slot = 0; slot < kSlotsPerSum; ++slot) {
        std::atomic_ref<std::uint8_t> state(sum_states_[sum][slot]);
        std::uint8_t expected = kUnknown;
        // Relaxed order is enough to claim, as the release store below publishes the entry. With
        // every slot taken, the result is returned uncached.
        if (state.compare_exchange_strong(expected, kClaimed, std::memory_order_relaxed)) {
            SumEntry& entry = sums_[sum][slot];
            std::atomic_ref<std::uint64_t>(entry.lightness).store(bits, std::memory_order_relaxed);
            std::atomic_ref<std::uint64_t>(entry.factor)
                .store(std::bit_cast<std::uint64_t>(factor), std::memory_order_relaxed);
            state.store(inside ? kInside : kOutside, std::memory_order_release);
            break;
        }
    }
    return inside;
}
