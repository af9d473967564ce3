// The power function's special values, as C99 (Annex F) and IEEE 754 define pow: compared bit for
// bit, the sign of zero and of infinity included; a NaN result only as NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/pow/correctly_rounded_pow.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

struct Case {
    double x;
    double y;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << "pow(" << std::hexfloat << c.x << ", " << c.y << ") expected " << c.expected
               << std::defaultfloat;
}

std::uint64_t Bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // y = +-0: 1 whatever x, NaN included; x = +1: 1 whatever y, NaN included.
        {kNaN, 0.0, 1.0},
        {kNaN, -0.0, 1.0},
        {-kInf, 0.0, 1.0},
        {0.0, -0.0, 1.0},
        {-3.5, 0.0, 1.0},
        {1.0, kNaN, 1.0},
        {1.0, kInf, 1.0},
        {1.0, -kInf, 1.0},
        {1.0, -1e300, 1.0},
        // NaN otherwise.
        {kNaN, 1.0, kNaN},
        {kNaN, 2.0, kNaN},
        {2.0, kNaN, kNaN},
        {-1.0, kNaN, kNaN},
        {0.0, kNaN, kNaN},
        // Infinite exponents.
        {-1.0, kInf, 1.0},
        {-1.0, -kInf, 1.0},
        {0.5, kInf, 0.0},
        {-0.5, kInf, 0.0},
        {0.5, -kInf, kInf},
        {-0.5, -kInf, kInf},
        {2.0, kInf, kInf},
        {-2.0, kInf, kInf},
        {2.0, -kInf, 0.0},
        {-2.0, -kInf, 0.0},
        {kMinSubnormal, kInf, 0.0},
        {kMax, -kInf, 0.0},
        // Zero bases: the sign survives odd integer exponents only.
        {0.0, -3.0, kInf},
        {-0.0, -3.0, -kInf},
        {0.0, -2.0, kInf},
        {-0.0, -2.0, kInf},
        {-0.0, -0.5, kInf},
        {-0.0, -1e300, kInf},
        {0.0, -kInf, kInf},
        {-0.0, -kInf, kInf},
        {0.0, 3.0, 0.0},
        {-0.0, 3.0, -0.0},
        {-0.0, 1.0, -0.0},
        {-0.0, 2.0, 0.0},
        {-0.0, 0.5, 0.0},
        {-0.0, 1e300, 0.0},
        {0.0, kInf, 0.0},
        {-0.0, kInf, 0.0},
        // Infinite bases.
        {kInf, -1.0, 0.0},
        {kInf, -kMinSubnormal, 0.0},
        {kInf, 0.5, kInf},
        {kInf, kInf, kInf},
        {kInf, -kInf, 0.0},
        {-kInf, -3.0, -0.0},
        {-kInf, -2.0, 0.0},
        {-kInf, -0.5, 0.0},
        {-kInf, 3.0, -kInf},
        {-kInf, 2.0, kInf},
        {-kInf, 0.5, kInf},
        {-kInf, 1e300, kInf},
        // Negative finite bases: NaN for non-integer exponents, the sign by parity otherwise.
        {-2.0, 0.5, kNaN},
        {-2.0, 1.5, kNaN},
        {-8.0, 1.0 / 3.0, kNaN},
        {-kMinSubnormal, 0x1.fffffffffffffp51, kNaN},
        {-2.0, 3.0, -8.0},
        {-2.0, 2.0, 4.0},
        {-2.0, -3.0, -0.125},
        {-2.0, 0x1p53, kInf},
        {-0.5, 0x1p60 + 0x1p8, 0.0},
        {-2.0, -1074.0, kMinSubnormal},
        {-2.0, -1075.0, -0.0},  // 2^-1075 is halfway to zero: ties to even, the sign kept
        {-2.0, 1023.0, -0x1p1023},
        {-2.0, 1025.0, -kInf},
        {-1.0, 3.0, -1.0},
        {-1.0, 0x1p60, 1.0},
        {-1.0, 1e300, 1.0},
        {-1.5, 3.0, -3.375},
        {-3.0, 34.0, 16677181699666568.0},  // 3^34 is halfway: ties to even
        {-3.0, 33.0, -5559060566555523.0},
        // Overflow, underflow, subnormal results and inputs.
        {2.0, 1024.0, kInf},
        {2.0, 1023.0, 0x1p1023},
        {2.0, -1074.0, kMinSubnormal},
        {2.0, -1075.0, 0.0},
        {2.0, -1075.5, 0.0},
        {2.0, -1074.5, kMinSubnormal},
        {0.5, 1075.0, 0.0},
        {0.25, 537.5, 0.0},
        {kMax, 2.0, kInf},
        {kMax, 1.0000001, kInf},
        {kMinNormal, 2.0, 0.0},
        {kMinNormal, 0.5, 0x1p-511},
        {kMinSubnormal, 0.5, 0x1p-537},
        {kMinSubnormal, 1.0, kMinSubnormal},
        {kMinSubnormal, -1.0, kInf},
        {kMinSubnormal, -0.5, 0x1p537},
        {0x1p-1073, 1.5, 0.0},
        {0x1.8p-1023, 1.0, 0x1.8p-1023},
        {10.0, 308.0, 1e308},
        {10.0, 309.0, kInf},
        {10.0, -323.0, 1e-323},
        {10.0, -324.0, 0.0},
        // Exponents so large or small that the result is 0, infinity or 1.
        {0.5, 1e300, 0.0},
        {1.0000000000000002, 1e300, kInf},
        {0.9999999999999999, -1e300, kInf},
        {1e-300, 1e-300, 1.0},
        {1e300, -1e-300, 1.0},
        {kMinSubnormal, kMinSubnormal, 1.0},
        // Exact results.
        {4.0, 0.5, 2.0},
        {1.5, 2.0, 2.25},
        {0.75, 3.0, 0.421875},
        {16.0, -0.25, 0.5},
        {0x1p-600, 1.75, 0x1p-1050},
        {9.0, 1.5, 27.0},
    };
    return cases;
}

TEST(PowSpecialValues, MatchTheStandardBitForBit) {
    for (const Case& c : Cases()) {
        const double got = CorrectlyRoundedPow(c.x, c.y);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c << ", got " << got;
        } else {
            EXPECT_EQ(Bits(got), Bits(c.expected)) << c << ", got " << std::hexfloat << got;
        }
    }
}

}  // namespace
