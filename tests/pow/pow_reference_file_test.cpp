// The power function against the reference file MPFR wrote at build time (hard cases and random
// families): every result bit for bit, in every leg, the Windows build under Wine included.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/pow/correctly_rounded_pow.h"

namespace {

double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t Bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

bool IsNaN(std::uint64_t bits) {
    return (bits & ~(std::uint64_t{1} << 63)) > 0x7ff0000000000000u;
}

TEST(PowReferenceFile, EveryResultIsMpfrsCorrectlyRoundedOne) {
    std::FILE* in = std::fopen(CHROMASIFT_POW_REFERENCE, "r");
    ASSERT_NE(in, nullptr) << "cannot read " << CHROMASIFT_POW_REFERENCE;
    std::uint64_t x_bits;
    std::uint64_t y_bits;
    std::uint64_t want;
    int lines = 0;
    int wrong = 0;
    while (std::fscanf(in, "%" SCNx64 " %" SCNx64 " %" SCNx64, &x_bits, &y_bits, &want) == 3) {
        ++lines;
        const std::uint64_t got = Bits(CorrectlyRoundedPow(FromBits(x_bits), FromBits(y_bits)));
        if (got != want && !(IsNaN(got) && IsNaN(want))) {
            if (++wrong <= 10) {
                ADD_FAILURE() << "line " << lines << ": pow(" << FromBits(x_bits) << " ["
                              << std::hexfloat << FromBits(x_bits) << "], " << FromBits(y_bits)
                              << ") = " << FromBits(got) << ", correctly rounded " << FromBits(want)
                              << std::defaultfloat;
            }
        }
    }
    std::fclose(in);
    EXPECT_GT(lines, 100000) << "the reference file is short";
    EXPECT_EQ(wrong, 0) << "of " << lines;
}

}  // namespace
