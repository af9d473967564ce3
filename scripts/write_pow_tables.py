#!/usr/bin/env python3
"""Writes the power function's tables from 600-bit arithmetic (mpmath): engine/pow/pow_tables.cpp
(the general fast phase's log and exp tables and the multi-limb constants of the accurate phase)
and, with the argument "hot", engine/pow/hot_pow_tables.h (the hot phase's tables). Also checks
the properties the error analysis (engine/pow/pow_error_analysis.md) relies on, and prints the
bounds and constants it uses. Run from the repository root:
    scripts/write_pow_tables.py > engine/pow/pow_tables.cpp
    scripts/write_pow_tables.py hot > engine/pow/hot_pow_tables.h
"""
import math
import struct
import sys
from fractions import Fraction

import mpmath

mpmath.mp.prec = 600

LOG_BITS = 7
LOG_N = 1 << LOG_BITS
EXP_N = 256
INVC_BITS = 13
ZHI_BITS = 40
# z = x / 2^k lies in [OFF, 2 OFF); 1.0 sits two thirds into its subinterval (in bit patterns),
# so that the subinterval around 1 reaches equally far on both sides in value.
ONE = 0x3FF0000000000000
OFF = ONE - (74 * (1 << 45) + (1 << 46) // 3)


def as_double(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def bits_of(d):
    return struct.unpack("<Q", struct.pack("<d", d))[0]


def frac(d):
    return Fraction(d)


def hexf(d):
    return float.hex(d)


def to_bits(q, bits, rounding):
    """q (a positive Fraction) to `bits` significant bits by `rounding` (round or int), as a
    Fraction."""
    e = 0
    while q >= 2:
        q /= 2
        e += 1
    while q < 1:
        q *= 2
        e -= 1
    return Fraction(rounding(q * (1 << (bits - 1))), 1 << (bits - 1)) * (Fraction(2) ** e)


def round_to_bits(q, bits):
    """q (a positive Fraction) rounded to nearest with `bits` significant bits."""
    return to_bits(q, bits, round)


def round_to_grid(q, step):
    return Fraction(round(q / step)) * step


def significant_bits(q):
    q = abs(q)
    if q == 0:
        return 0
    num, den = q.numerator, q.denominator
    while num % 2 == 0:
        num //= 2
    return num.bit_length()


def mp_of(q):
    return mpmath.mpf(q.numerator) / q.denominator


def to_fraction(m):
    sign, man, exp, _ = mpmath.mpf(m)._mpf_
    q = Fraction(int(man)) * (Fraction(2) ** exp)
    return -q if sign else q


def best_invc(z_min, z_max, step, reach):
    """The INVC_BITS-bit number minimising max |z invc - 1| over [z_min, z_max], searched `reach`
    steps of `step` units of the last place either side of the nearest to 2 / (z_min + z_max)."""
    cand = round_to_bits(2 / (z_min + z_max), INVC_BITS)
    unit = cand / (1 << INVC_BITS) * step
    best = None
    for d in range(-reach, reach + 1):
        c = round_to_bits(cand + d * unit, INVC_BITS)
        err = max(abs(z_min * c - 1), abs(z_max * c - 1))
        if best is None or err < best[0]:
            best = (err, c)
    return best[1]


def log_table():
    entries = []
    max_r = Fraction(0)
    checks = []
    for i in range(LOG_N):
        lo_bits = OFF + i * (1 << 45)
        hi_bits = OFF + (i + 1) * (1 << 45) - 1
        z_lo = frac(as_double(lo_bits))
        z_hi = frac(as_double(hi_bits))
        # zhi, z rounded to 40 bits, may lie just outside [z_lo, z_hi]
        zmin = z_lo * (1 - Fraction(1, 1 << ZHI_BITS))
        zmax = z_hi * (1 + Fraction(1, 1 << ZHI_BITS))
        if z_lo <= 1 <= z_hi:
            invc = Fraction(1)
            center = True
        else:
            invc = best_invc(zmin, zmax, Fraction(1, 2), 4)
            center = False
        assert significant_bits(invc) <= INVC_BITS
        r_bound = max(abs(zmin * invc - 1), abs(zmax * invc - 1))
        max_r = max(max_r, r_bound)
        logc = -mpmath.log(mp_of(invc))
        logc_hi = round_to_grid(to_fraction(logc), Fraction(1, 1 << 42))
        logc_lo = float(mp_of(to_fraction(logc) - logc_hi))
        assert float(logc_hi) == logc_hi
        if not center:
            # fast two-sums of the log with k = 0: |logc_hi| >= |r_hi| and |logc_hi + r_hi| >= r_hi^2/2
            assert abs(logc_hi) >= r_bound, (i, float(logc_hi), float(r_bound))
            assert abs(logc_hi) - r_bound >= r_bound * r_bound
            checks.append(float(abs(logc_hi) - r_bound))
        entries.append((float(invc), float(logc_hi), logc_lo, center))
    return entries, max_r, min(checks)


def veltkamp(a):
    c = a * 134217729.0
    hi = c - (c - a)
    return hi, a - hi


def exp_table():
    entries = []
    for j in range(EXP_N):
        t = mpmath.mpf(2) ** (mpmath.mpf(j) / EXP_N)
        th = float(t)
        tl = float(t - mpmath.mpf(th))
        thh, thl = veltkamp(th)
        assert thh + thl == th and frac(thh) + frac(thl) == frac(th)
        entries.append((thh, thl, tl))
    return entries


def limbs(value, count):
    """value (mpf, 0.5 <= value < 1 or scaled) as `count` 64-bit limbs of its binary fraction,
    most significant last, truncated; returns (limbs, exponent) with value ~ 0.limbs * 2^exponent."""
    v = mpmath.mpf(value)
    e = 0
    while v >= 1:
        v /= 2
        e += 1
    while v < 0.5:
        v *= 2
        e -= 1
    n = int(mpmath.floor(v * (mpmath.mpf(2) ** (64 * count))))
    out = [(n >> (64 * k)) & ((1 << 64) - 1) for k in range(count)]
    return out, e


def main():
    log_entries, max_r, min_gap = log_table()
    exp_entries = exp_table()
    ln2 = mpmath.log(2)
    ln2_hi = round_to_grid(to_fraction(ln2), Fraction(1, 1 << 42))
    ln2_lo = float(mp_of(to_fraction(ln2) - ln2_hi))
    c = ln2 / EXP_N
    c1 = round_to_bits(to_fraction(c), 34)
    c2 = float(c - mp_of(c1))
    inv = float(EXP_N / ln2)
    ln2_limbs, ln2_exp = limbs(ln2, 8)
    assert ln2_exp == 0
    print("max |r| over the log table: 2^%.4f" % float(mpmath.log(mp_of(max_r), 2)), file=sys.stderr)
    print("min |logc_hi| - max|r| off the centre: 2^%.4f" % mpmath.log(min_gap, 2), file=sys.stderr)
    print("log table offset: 0x%016x" % OFF, file=sys.stderr)

    w = sys.stdout.write
    w("// Written by scripts/write_pow_tables.py; do not edit by hand. What the entries are, and the\n")
    w("// properties the error analysis needs of them, is in pow_tables.h.\n\n")
    w('#include "engine/pow/pow_tables.h"\n\n')
    w("namespace vt_pow {\n\n")
    w("const LogTableEntry kLogTable[kLogTableSize] = {\n")
    for invc, hi, lo, _ in log_entries:
        w("    {%s, %s, %s},\n" % (hexf(invc), hexf(hi), hexf(lo)))
    w("};\n\n")
    w("const ExpTableEntry kExpTable[kExpTableSize] = {\n")
    for thh, thl, tl in exp_entries:
        w("    {%s, %s, %s},\n" % (hexf(thh), hexf(thl), hexf(tl)))
    w("};\n\n")
    w("const std::uint64_t kLn2Limbs[kLn2LimbCount] = {\n")
    for k in range(0, 8, 2):
        w("    0x%016xu, 0x%016xu,\n" % (ln2_limbs[k], ln2_limbs[k + 1]))
    w("};\n\n")
    w("}  // namespace vt_pow\n")
    print("constants:", file=sys.stderr)
    print("  kLogOffset = 0x%016x" % OFF, file=sys.stderr)
    print("  kLn2Hi = %s, kLn2Lo = %s" % (hexf(float(ln2_hi)), hexf(ln2_lo)), file=sys.stderr)
    print("  kExpInvStep = %s, kExpStepHi = %s, kExpStepLo = %s"
          % (hexf(inv), hexf(float(c1)), hexf(c2)), file=sys.stderr)


# The hot phase: 256 log entries with 13-bit invc (z cut to 30 bits, so that z_hi invc - 1 lies on
# the 2^-42 grid), 512 exp entries whose 15-bit heads multiply 38-bit reduced arguments exactly.
HOT_LOG_BITS = 8
HOT_LOG_N = 1 << HOT_LOG_BITS
HOT_Z_BITS = 30
HOT_EXP_BITS = 9
HOT_EXP_N = 1 << HOT_EXP_BITS
HOT_T_BITS = 15
HOT_STEP_GRID = 48
HOT_STEP = 1 << (52 - HOT_LOG_BITS)
# 1.0 two thirds into its subinterval (in bit patterns), the first subinterval starting at or below
# sqrt(1/2).
HOT_OFF = ONE - (2 * HOT_STEP) // 3
HOT_OFF -= ((HOT_OFF - bits_of(float(mpmath.sqrt(0.5)))) + HOT_STEP - 1) // HOT_STEP * HOT_STEP


def truncate_to_bits(q, bits):
    """q (a positive Fraction) truncated to `bits` significant bits."""
    return to_bits(q, bits, int)


def hot_log_table():
    entries = []
    max_r = Fraction(0)
    for i in range(HOT_LOG_N):
        z_first = frac(as_double(HOT_OFF + i * HOT_STEP))
        z_last = frac(as_double(HOT_OFF + (i + 1) * HOT_STEP - 1))
        # z itself lies in [z_first, z_last]; z_hi, z cut to 30 bits, down to the cut of z_first
        zh_min = truncate_to_bits(z_first, HOT_Z_BITS)
        if z_first <= 1 <= z_last:
            invc = Fraction(1)
        else:
            invc = best_invc(z_first, z_last, Fraction(1), 6)
            # z_hi invc lies on the 2^-42 grid: z >= 1 goes with invc < 1 and z < 1 with invc > 1
            assert (z_first >= 1 and invc < 1) or (z_last < 1 and invc > 1), i
        assert significant_bits(invc) <= INVC_BITS
        max_r = max(max_r, abs(z_first * invc - 1), abs(z_last * invc - 1))
        # z_hi invc - 1 stays inside (-1/2, 1/2): Sterbenz, and below 2^-8 for its 34 bits
        assert abs(zh_min * invc - 1) < Fraction(1, 256) and abs(z_last * invc - 1) < Fraction(1, 256)
        logc = -mpmath.log(mp_of(invc))
        logc_hi = round_to_grid(to_fraction(logc), Fraction(1, 1 << 42))
        entries.append((float(invc), float(logc_hi), float(mp_of(to_fraction(logc) - logc_hi))))
    return entries, max_r


def hot_exp_table():
    entries = []
    max_tau = 0
    for j in range(HOT_EXP_N):
        t = mpmath.mpf(2) ** (mpmath.mpf(j) / HOT_EXP_N)
        th = round_to_bits(to_fraction(t), HOT_T_BITS)
        assert significant_bits(th) <= HOT_T_BITS
        tau = mpmath.log(t / mp_of(th))
        max_tau = max(max_tau, abs(tau))
        entries.append(((bits_of(float(th)) - (j << (52 - HOT_EXP_BITS))) % (1 << 64), float(tau)))
    return entries, max_tau


def main_hot():
    log_entries, max_r = hot_log_table()
    exp_entries, max_tau = hot_exp_table()
    c = mpmath.log(2) / HOT_EXP_N
    c1 = round_to_grid(to_fraction(c), Fraction(1, 1 << HOT_STEP_GRID))
    assert significant_bits(c1) <= 39  # times |k| <= 2^14: exact
    c2 = float(c - mp_of(c1))
    inv = float(HOT_EXP_N / mpmath.log(2))
    print("max |z invc - 1| over the hot log table: 2^%.4f" % float(mpmath.log(mp_of(max_r), 2)),
          file=sys.stderr)
    print("max |tau|: 2^%.4f" % float(mpmath.log(max_tau, 2)), file=sys.stderr)

    w = sys.stdout.write
    w("""#pragma once
// The tables and constants of the power function's hot phase. Written by
// scripts/write_pow_tables.py hot from 600-bit arithmetic; do not edit by hand. The generator checks
// the properties below and tests/pow checks the values against MPFR. Defined here, inline, so that
// the hot phase addresses them directly rather than through the global offset table.

#include <cstdint>

namespace vt_pow {

// The logarithm's reduction: x = 2^k z with z in [kHotLogOffset, 2 kHotLogOffset) as bit patterns
// (0.706 to 1.412); the top eight fraction bits of bits(x) - kHotLogOffset pick the entry. 1.0 lies
// two thirds into its subinterval, which then reaches as far above 1 as below.
inline constexpr int kHotLogTableBits = %(log_bits)d;
inline constexpr int kHotLogTableSize = 1 << kHotLogTableBits;
inline constexpr std::uint64_t kHotLogOffset = 0x%(offset)016xu;
// z is cut to z_hi of this many significant bits: z_hi invc and (z - z_hi) invc are exact.
inline constexpr int kHotZBits = %(z_bits)d;

// invc: about 1/c for the subinterval's centre c, with at most 13 significant bits, below 1 where
// z >= 1 and above 1 where z < 1, so that z_hi invc lies on the 2^-42 grid; |z invc - 1| < 2^%(max_r).3f.
// The subinterval of 1.0 has invc = 1 and log_c = 0. log_c_hi + kHotLogTails = -log(invc): log_c_hi
// on the 2^-42 grid (so that k ln2_hi + log_c_hi + z_hi invc - 1 is exact), |error| < 2^-96.
struct HotLogEntry {
    double invc;
    double log_c_hi;
};

// The exponential's reduction: t = k ln2/512 + s, 2^(k/512) = 2^(k >> 9) 2^(j/512), j = k & 511.
inline constexpr int kHotExpTableBits = %(exp_bits)d;
inline constexpr int kHotExpTableSize = 1 << kHotExpTableBits;
// 2^(j/512) = head e^tau: head is 2^(j/512) rounded to %(t_bits)d significant bits (its products with
// 38-bit reduced arguments are exact), stored as its bit pattern minus j 2^43, so that adding k 2^43
// both removes j and adds k >> 9 to the exponent field; tau is log(2^(j/512)/head) rounded,
// |tau| < 2^%(max_tau).3f.
struct HotExpEntry {
    std::uint64_t head_bits;
    double tau;
};

// 512/ln2; ln2/512 = kHotExpStepHi + kHotExpStepLo, kHotExpStepHi on the 2^-%(grid)d grid with 39
// significant bits (k kHotExpStepHi exact for |k| <= 2^14), |error| < 2^-104.
inline constexpr double kHotExpInvStep = %(inv)s;
inline constexpr double kHotExpStepHi = %(c1)s;
inline constexpr double kHotExpStepLo = %(c2)s;

""" % {"log_bits": HOT_LOG_BITS, "offset": HOT_OFF, "z_bits": HOT_Z_BITS,
       "max_r": math.floor(float(mpmath.log(mp_of(max_r), 2)) * 1000 + 1) / 1000,
       "exp_bits": HOT_EXP_BITS, "t_bits": HOT_T_BITS,
       "max_tau": math.floor(float(mpmath.log(max_tau, 2)) * 1000 + 1) / 1000,
       "grid": HOT_STEP_GRID, "inv": hexf(inv), "c1": hexf(float(c1)), "c2": hexf(c2)})
    w("inline constexpr HotLogEntry kHotLogTable[kHotLogTableSize] = {\n")
    for invc, hi, _ in log_entries:
        w("    {%s, %s},\n" % (hexf(invc), hexf(hi)))
    w("};\n\n")
    w("inline constexpr double kHotLogTails[kHotLogTableSize] = {\n")
    for _, _, lo in log_entries:
        w("    %s,\n" % hexf(lo))
    w("};\n\n")
    w("inline constexpr HotExpEntry kHotExpTable[kHotExpTableSize] = {\n")
    for head, tau in exp_entries:
        w("    {0x%016xu, %s},\n" % (head, hexf(tau)))
    w("};\n\n")
    w("}  // namespace vt_pow\n")
    assert abs(mp_of(c1) + mpmath.mpf(c2) - c) < mpmath.mpf(2) ** -104


if __name__ == "__main__":
    if sys.argv[1:] == ["hot"]:
        main_hot()
    else:
        main()
