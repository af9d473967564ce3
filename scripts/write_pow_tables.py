#!/usr/bin/env python3
"""Writes engine/pow/pow_tables.cpp: the log and exp tables of the power function's fast phase and
the multi-limb constants of its accurate phase, from 600-bit arithmetic (mpmath). Also checks the
properties the error analysis (engine/pow/pow_error_analysis.md) relies on, and prints the bounds
it uses. Run from the repository root: scripts/write_pow_tables.py > engine/pow/pow_tables.cpp
"""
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


def round_to_bits(q, bits):
    """q (a positive Fraction) rounded to nearest with `bits` significant bits, as a Fraction."""
    e = 0
    while q >= 2:
        q /= 2
        e += 1
    while q < 1:
        q *= 2
        e -= 1
    scaled = q * (1 << (bits - 1))
    n = round(scaled)
    return Fraction(n, 1 << (bits - 1)) * (Fraction(2) ** e)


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
            ideal = 2 / (zmin + zmax)
            best = None
            cand = round_to_bits(ideal, INVC_BITS)
            step = cand / (1 << INVC_BITS) / 2
            for d in range(-4, 5):
                c = round_to_bits(cand + d * step, INVC_BITS)
                err = max(abs(zmin * c - 1), abs(zmax * c - 1))
                if best is None or err < best[0]:
                    best = (err, c)
            invc = best[1]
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


if __name__ == "__main__":
    main()
