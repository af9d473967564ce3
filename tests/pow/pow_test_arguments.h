#pragma once
// The arguments the power function is tested on: random families over the range the curves use
// and the whole domain beyond, and the known hard cases (exact and halfway powers, x next to 1,
// huge and tiny exponents, subnormal results and inputs, results next to overflow, the cube's and
// the hot phase's edges). Shared by the
// test that asks MPFR directly and by the program that writes the reference file for every leg.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace pow_test {

struct Arguments {
    double x;
    double y;
};

inline double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A deterministic source of doubles (the standard distributions differ between libraries).
class Source {
public:
    explicit Source(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t Bits() { return engine_(); }
    // Uniform in [0, 1), 53 random bits.
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // A positive finite double of random bits (subnormal included).
    double PositiveFinite() {
        for (;;) {
            const double d = FromBits(engine_() >> 1);
            if (std::isfinite(d) && d != 0.0) {
                return d;
            }
        }
    }

private:
    std::mt19937_64 engine_;
};

enum class Family {
    kCurves,         // x in [0, 1], exponents 0.25 to 3: what the soft curves pass
    kCurveSteps,     // x on the steps of 8 and 16-bit channels, exponents 0.1 to 10
    kWholeRange,     // any positive x, y so that x^y lies anywhere from subnormal to overflow
    kNearOne,        // x within 2^-53 to 2^-1 of 1, y as large as the range allows
    kRandomBits,     // x and y of random bits, either sign: mostly 0, infinity, NaN
    kIntegerPowers,  // negative and positive x with integer exponents, 2 to 60
};

inline constexpr Family kFamilies[] = {Family::kCurves,     Family::kCurveSteps,
                                       Family::kWholeRange, Family::kNearOne,
                                       Family::kRandomBits, Family::kIntegerPowers};

inline const char* FamilyName(Family f) {
    switch (f) {
        case Family::kCurves:
            return "curves";
        case Family::kCurveSteps:
            return "curve_steps";
        case Family::kWholeRange:
            return "whole_range";
        case Family::kNearOne:
            return "near_one";
        case Family::kRandomBits:
            return "random_bits";
        default:
            return "integer_powers";
    }
}

inline std::vector<Arguments> RandomArguments(Family family, std::uint64_t seed, int count) {
    Source s(seed * 977 + static_cast<std::uint64_t>(family));
    std::vector<Arguments> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double x = 0.0;
        double y = 0.0;
        switch (family) {
            case Family::kCurves:
                x = s.Unit();
                y = s.Uniform(0.25, 3.0);
                break;
            case Family::kCurveSteps: {
                const double steps = (s.Bits() & 1) != 0 ? 255.0 : 32768.0;
                x = std::floor(s.Unit() * (steps + 1.0)) / steps;
                y = std::exp2(s.Uniform(-3.3, 3.3));
                break;
            }
            case Family::kWholeRange: {
                x = s.PositiveFinite();
                const double t = s.Uniform(-746.0, 710.5);  // the natural log of the result
                y = t / std::log(x);
                if (!std::isfinite(y) || y == 0.0) {
                    y = s.Uniform(-2.0, 2.0);
                }
                break;
            }
            case Family::kNearOne: {
                const double d = std::exp2(-s.Uniform(1.0, 53.0));
                x = (s.Bits() & 1) != 0 ? 1.0 + d : 1.0 - d;
                y = s.Uniform(-746.0, 710.0) / std::log(x);
                if (!std::isfinite(y) || y == 0.0) {
                    y = 1e300;
                }
                break;
            }
            case Family::kRandomBits:
                x = FromBits(s.Bits());
                y = FromBits(s.Bits());
                if ((s.Bits() & 3) == 0 && std::isfinite(y) && y != 0.0) {
                    y = std::ldexp(y, -static_cast<int>(std::ilogb(y)) + 3);  // a moderate y
                }
                break;
            case Family::kIntegerPowers:
                x = s.Uniform(-4.0, 4.0);
                y = static_cast<double>(2 + static_cast<int>(s.Bits() % 59));
                if ((s.Bits() & 1) != 0) {
                    y = -y;
                }
                break;
        }
        out.push_back({x, y});
    }
    return out;
}

// The hard cases, a fixed list.
inline std::vector<Arguments> HardArguments() {
    std::vector<Arguments> out;
    Source s(20240614);
    // Exact powers and halfway points: W^n with W odd, W^n near 2^53 and 2^54 (also scaled by
    // powers of two, down into the subnormal range), and their 2^k-th roots: x = W^(2^k),
    // y = n/2^k.
    for (int k = 0; k <= 5; ++k) {
        const double root = std::ldexp(1.0, k);
        for (int n = 1; n <= 60; ++n) {
            if (k > 0 && n % 2 == 0) {
                continue;
            }
            for (double target : {53.0, 53.5, 54.0}) {
                const double w_top = std::exp2(target / n);
                for (int j = 0; j < 6; ++j) {
                    double w = std::floor(w_top) - j;
                    if (std::fmod(w, 2.0) == 0.0) {
                        w -= 1.0;
                    }
                    if (w < 3.0) {
                        continue;
                    }
                    const double x = std::pow(w, root);  // exact when below 2^53
                    if (!(x < 0x1p53)) {
                        continue;
                    }
                    const double y = n / root;
                    out.push_back({x, y});
                    for (int shift : {-64, 7, -1000}) {
                        const double scaled = std::ldexp(x, shift * static_cast<int>(root));
                        out.push_back({scaled, y});
                    }
                    // The result's last bit at 2^-1075: halfway on the subnormal grid.
                    const int f =
                        static_cast<int>(std::floor(-1075.0 / n)) * static_cast<int>(root);
                    out.push_back({std::ldexp(x, f), y});
                    out.push_back({-x, std::floor(y) == y ? y : 3.0});
                }
            }
        }
    }
    // Powers of two: 2^(e y) at and around the ends of the range.
    for (int e : {-1074, -1073, -1060, -1022, -537, -2, -1, 1, 2, 3, 511, 1023}) {
        const double x = std::ldexp(1.0, e);
        for (double n : {-1076.0, -1075.0, -1074.0, -1073.0, -1023.0, -1022.0, -1.0, 1.0, 1023.0,
                         1024.0, 1025.0}) {
            out.push_back({x, n / e});
            out.push_back({x, (n + 0.5) / e});
        }
        out.push_back({x, 0.5});
        out.push_back({x, -0.75});
    }
    // x next to 1 with exponents up to 2^63, and huge and tiny exponents.
    for (int j = 1; j <= 40; ++j) {
        for (double x :
             {1.0 - j * 0x1p-53, 1.0 + j * 0x1p-52, 1.0 - j * 0x1p-40, 1.0 + j * 0x1p-30}) {
            for (double t :
                 {-745.5, -745.13, -744.0, -708.5, -1.0, -1e-10, 1e-10, 1.0, 709.7, 709.79}) {
                out.push_back({x, t / std::log(x)});
            }
        }
    }
    for (double y : {0x1p63, 0x1.fffffffffffffp63, 0x1p64, 0x1p-70, 0x1.fffffffffffffp-71, 0x1p-71,
                     0x1p-1074, 1e300}) {
        for (double x : {0.5, 0.999, 1.0000001, 1.5, 1e-300, 1e300, 5e-324}) {
            out.push_back({x, y});
            out.push_back({x, -y});
        }
    }
    // The cube (y = 3): the curves' range, both ends of its own range, and halfway cubes (odd W of
    // 18 bits have cubes of up to 54 bits).
    for (int i = 0; i < 300; ++i) {
        out.push_back({s.Unit(), 3.0});
        const double w = 2.0 * std::floor(s.Uniform(0x1p16, 0x1p17)) + 1.0;
        out.push_back({std::ldexp(w, static_cast<int>(s.Bits() % 200) - 100), 3.0});
    }
    for (double x : {0x1p-300, 0x1.fffffffffffffp-301, 0x1.0000000000001p-300,
                     0x1.fffffffffffffp339, 0x1p340, 0x1p-323, 0x1p341}) {
        out.push_back({x, 3.0});
    }
    // The hot phase's edges: |y| next to 4, |y log x| next to 22.18 (|k| next to 2^14), x next
    // to 1.
    for (double y : {0x1.fffffffffffffp1, -0x1.fffffffffffffp1, 4.0, -4.0}) {
        for (double x : {0.5, 0.999, 1.5, 1e-5}) {
            out.push_back({x, y});
        }
    }
    for (double y : {0.3, 1.0, 2.9, -1.5, 3.99}) {
        for (double steps : {16382.5, 16383.5, 16384.0, 16384.5, -16383.5, -16384.5, -16385.0}) {
            out.push_back({std::exp(steps * std::log(2.0) / 512.0 / y), y});
        }
    }
    for (int j = 1; j <= 20; ++j) {
        for (double y : {0.3, 1.7, 3.9, -2.2}) {
            out.push_back({1.0 - j * 0x1p-53, y});
            out.push_back({1.0 + j * 0x1p-52, y});
        }
    }
    // Subnormal results, results next to overflow, subnormal inputs.
    for (int i = 0; i < 400; ++i) {
        const double x = s.PositiveFinite();
        if (x == 1.0) {
            continue;
        }
        out.push_back({x, s.Uniform(-745.14, -708.39) / std::log(x)});
        out.push_back({x, s.Uniform(709.0, 709.79) / std::log(x)});
        const double sub = std::ldexp(s.Unit() + 1e-300, -1022);
        out.push_back({sub, s.Uniform(-0.96, 1.0)});
    }
    return out;
}

}  // namespace pow_test
