#pragma once
// The tables and constants of the power function, written by scripts/write_pow_tables.py from
// 600-bit arithmetic; the generator checks the properties below and tests/pow checks the values
// against MPFR.

#include <cstdint>

namespace vt_pow {

// The logarithm's argument reduction: x = 2^k z with z in [kLogOffset, 2 kLogOffset) (as a bit
// pattern: z's bits minus kLogOffset have a zero exponent field); the top seven bits of that
// difference's fraction pick the entry. 1.0 lies two thirds into its subinterval, so that entry
// reaches about as far above 1 as below.
inline constexpr int kLogTableBits = 7;
inline constexpr int kLogTableSize = 1 << kLogTableBits;
inline constexpr std::uint64_t kLogOffset = 0x3fe6aaaaaaaaaaabu;

// invc: about 1/c for the subinterval's centre c, with at most 13 significant bits, so that
// z_hi * invc (z_hi: z to 40 bits) and (z - z_hi) * invc are exact; |z * invc - 1| < 2^-8.005.
// The entry holding 1.0 has invc = 1 and log_c = 0.
// log_c_hi + log_c_lo = -log(invc): log_c_hi a multiple of 2^-42 (so k ln2_hi + log_c_hi is exact),
// |error| < 2^-96. Off the centre entry |log_c_hi| exceeds the largest |z * invc - 1| by 2^-8.58.
struct LogTableEntry {
    double invc;
    double log_c_hi;
    double log_c_lo;
};
extern const LogTableEntry kLogTable[kLogTableSize];

// ln 2 = kLn2Hi + kLn2Lo, kLn2Hi a multiple of 2^-42 (k kLn2Hi exact for |k| < 2^11),
// |error| < 2^-97.
inline constexpr double kLn2Hi = 0x1.62e42fefa3800p-1;
inline constexpr double kLn2Lo = 0x1.ef35793c76730p-45;

// The exponential's reduction: t = k ln2/256 + s, 2^(k/256) = 2^(k >> 8) 2^(j/256), j = k & 255.
inline constexpr int kExpTableBits = 8;
inline constexpr int kExpTableSize = 1 << kExpTableBits;
// 2^(j/256) = hi_hi + hi_lo + lo: hi_hi + hi_lo is the double nearest, split in halves of 26 bits
// for exact products (Veltkamp); lo is the rest to 2^-106 relative.
struct ExpTableEntry {
    double hi_hi;
    double hi_lo;
    double lo;
};
extern const ExpTableEntry kExpTable[kExpTableSize];

// 256/ln2; ln2/256 = kExpStepHi + kExpStepLo, kExpStepHi of 34 significant bits (k kExpStepHi exact
// for |k| < 2^19), |error| < 2^-97.
inline constexpr double kExpInvStep = 0x1.71547652b82fep+8;
inline constexpr double kExpStepHi = 0x1.62e42fef80000p-9;
inline constexpr double kExpStepLo = 0x1.1cf79abc9e3b4p-44;

// ln 2 to 512 bits for the accurate phase: its binary fraction, 64 bits a limb, most significant
// last (ln 2 = 0.b17217f7... in hexadecimal), truncated.
inline constexpr int kLn2LimbCount = 8;
extern const std::uint64_t kLn2Limbs[kLn2LimbCount];

}  // namespace vt_pow
