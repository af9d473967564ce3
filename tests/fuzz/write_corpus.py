#!/usr/bin/env python3
"""Writes the seed corpus of the frame fuzzer: one small file per interesting frame, in the byte
layout fuzz_case.h describes. Run it again after changing that layout:
    tests/fuzz/write_corpus.py tests/fuzz/corpus
Files the fuzzer found and that were kept (named found_*) are left alone."""

import os
import struct
import sys

AE, PR, NS = 0, 1, 2
D8, D16, DF = 0, 1, 2


def size(n):
    if n < 24:
        return [n]
    if n <= 134 and n % 2 == 0:
        return [192 + (n - 24) // 2]
    assert 64 <= n <= 319, n
    return [248, n - 64]


def origin(v):
    if -19 <= v <= 19:
        return [v & 0xFF]
    assert v % 1000 == 0 and 101 <= abs(v // 1000) <= 127, v
    return [(v // 1000) & 0xFF]


def layout(padding_channels=0, bottom_up=False):
    return [padding_channels | (4 if bottom_up else 0)]


def plan(w, h, ox=0, oy=0, padding=0, bottom_up=False):
    return size(w) + size(h) + origin(ox) + origin(oy) + layout(padding, bottom_up)


def raw(value):
    return [192] + list(struct.pack(">d", value))


def angle(degrees):
    """A multiple of 45 degrees within +-2835."""
    if degrees == 0:
        return [0]
    assert degrees % 45 == 0
    return [64 + degrees // 45]


def special(index):
    return [128 + index]


FULL = [0] * 12
BAND = [10, 60, 54, 24,  # hue 20..120, climax 0.3 (close), soften 1.5
        15, 127, 96, 8,  # saturation 30..254, climax 1, soften 0.5
        5, 120, 48, 32]  # lightness 10..240, climax -0.5, soften 2
WRAPPED = [127, 100, 64, 16,
           1, 127, 80, 4,
           125, 3, 64, 0]


def controls(selection_only=False, values=BAND, angles=(angle(45), [0], [0])):
    out = [1 if selection_only else 0]
    for v in values:
        out += v if isinstance(v, list) else [v]
    for a in angles:
        out += a
    return out


def host(threads=4, time=0, geometry=0, origin_xy=(0, 0), request=None, unknown_depth=False):
    out = [threads, time, geometry] + origin(origin_xy[0]) + origin(origin_xy[1])
    if request is None:
        out += [0]
    else:
        out += [3]
        for v in request:
            out += origin(v)
    out += [255 if unknown_depth else 0]
    return out


def frame(dialect, depth, input_plan, output, layer, ctl, hst, fault=(0,), pixels=b"",
          no_input=False):
    data = [dialect, depth, 7 if no_input else 0] + input_plan + output + layer + ctl + hst
    data += list(fault)
    return bytes(data) + pixels


def same_output(padding=0, bottom_up=False):
    return [0] + layout(padding, bottom_up)


def region(left, top, w, h, padding=0, bottom_up=False):
    # Bytes are taken modulo the input's size: left, top, then 1 + b % (size - left).
    return [1, left, top, w - 1, h - 1] + layout(padding, bottom_up)


def free_output(w, h, ox, oy, padding=0, bottom_up=False):
    return [2] + size(w) + size(h) + origin(ox) + origin(oy) + layout(padding, bottom_up)


def shifted_output(dx, dy):
    return [3] + origin(dx) + origin(dy) + layout()


NO_LAYER = [0] + plan(0, 0)
EMPTY_LAYER = [1] + plan(0, 0)


def layer(w, h, ox=0, oy=0, padding=0, bottom_up=False, other_depth=False):
    return [2 | (16 if other_depth else 0)] + plan(w, h, ox, oy, padding, bottom_up)


def pattern(n, step=37):
    return bytes((i * step + 11) % 256 for i in range(n))


# Float pixel bytes from 224 up are the special values: NaN, infinities, super-white, ...
FLOAT_SPECIALS = bytes(range(224, 256)) * 2

SEEDS = {
    "ae_argb8_band": frame(AE, D8, plan(12, 9), same_output(), NO_LAYER, controls(),
                           host(), pixels=pattern(432)),
    "ae_argb16_layer_selection_only": frame(
        AE, D16, plan(12, 9), same_output(), layer(6, 4, 1, -2), controls(True),
        host(threads=3), pixels=pattern(400, 53)),
    "ae_float_special_pixels": frame(AE, DF, plan(8, 8), same_output(), layer(5, 5),
                                     controls(values=WRAPPED), host(), pixels=FLOAT_SPECIALS),
    "ae_region_beside_the_layer": frame(AE, D8, plan(17, 11), region(13, 0, 4, 11),
                                        layer(8, 5), controls(True), host()),
    "ae_region_inside_padded_bottom_up": frame(
        AE, D16, plan(16, 12, 3, -4), region(3, 2, 9, 6, 2, True), layer(7, 7, -1, 2),
        controls(), host()),
    "ae_far_origins": frame(AE, D8, plan(10, 7, 110000, -120000, 3, True),
                            shifted_output(5, -3), layer(4, 4, -105000, 101000),
                            controls(), host(threads=2)),
    "ae_request_beyond_the_input": frame(AE, DF, plan(9, 6), same_output(1), layer(3, 2),
                                         controls(), host(request=(-5, 3, 6, 2))),
    "ae_unknown_bit_depth": frame(AE, D8, plan(6, 5), same_output(), NO_LAYER, controls(),
                                  host(unknown_depth=True)),
    "ae_no_input_world": frame(AE, D8, plan(6, 5), same_output(), layer(3, 3), controls(),
                               host(), fault=(10, 0)),
    "ae_no_layer_world": frame(AE, D16, plan(6, 5), same_output(), layer(3, 3), controls(True),
                               host(), fault=(10, 1)),
    "ae_record_handle_fails": frame(AE, D8, plan(6, 5), same_output(), layer(3, 3), controls(),
                                    host(), fault=(15, 0)),
    "ae_cancel_at_third_report": frame(AE, D8, plan(9, 9), same_output(), NO_LAYER, controls(),
                                       host(threads=1), fault=(9, 2, 1)),
    "ae_output_checkout_fails": frame(AE, D8, plan(6, 5), same_output(), NO_LAYER, controls(),
                                      host(), fault=(8, 13, 0, 2)),
    "ae_lock_fails_in_render": frame(AE, DF, plan(6, 5), same_output(), layer(2, 2), controls(),
                                     host(), fault=(8, 6, 1, 0)),
    "ae_not_a_number_controls": frame(
        AE, D8, plan(10, 6), same_output(), NO_LAYER,
        controls(values=[special(0), special(1), special(2), special(0),
                         special(3), special(4), special(0), special(1),
                         special(5), special(13), special(2), special(2)]),
        host()),
    "ae_huge_controls": frame(
        AE, D16, plan(10, 6), same_output(), layer(4, 4),
        controls(True, values=[raw(1e300), raw(-1e300), raw(3.5), raw(1e-300),
                               raw(-2147483649.0), raw(4294967296.0), raw(-7.25), raw(700.0),
                               raw(float("inf")), raw(0.0), raw(1.0), raw(2.0)]),
        host()),
    "ae_extreme_angles": frame(AE, DF, plan(10, 6), same_output(), NO_LAYER,
                               controls(angles=(special(0), special(1), [255, 0x80, 0, 0, 1])),
                               host(), pixels=pattern(240, 91)),
    "ae_empty_input": frame(AE, D8, plan(0, 0), free_output(5, 5, 0, 0), layer(3, 3),
                            controls(), host()),
    "ae_no_input": frame(AE, D8, plan(6, 6), same_output(), NO_LAYER, controls(), host(),
                         no_input=True),
    "ae_seventy_host_threads": frame(AE, D8, plan(20, 40), same_output(), NO_LAYER, controls(),
                                     host(threads=9)),
    "ae_downsampled_wide_in_data": frame(
        AE, D8, plan(12, 8), same_output(), layer(5, 3),
        controls(), host(geometry=2 | 4 * 2 | 16 * 1 | 64 * 2)),
    "ae_zero_time_step": frame(AE, D16, plan(7, 5), same_output(), layer(3, 2), controls(),
                               host(time=1 + 4 * 1, geometry=4 | 16 * 3)),
    "ae_large_frame": frame(AE, D8, plan(200, 150), same_output(), layer(90, 70), controls(True),
                            host(threads=8)),
    "pr_bgra8_band": frame(PR, D8, plan(12, 9), same_output(), NO_LAYER, controls(), host(),
                           pixels=pattern(432, 29)),
    "pr_bgra16_layer": frame(PR, D16, plan(12, 9), same_output(2), layer(5, 3), controls(True),
                             host(threads=2)),
    "pr_bgra_float_specials": frame(PR, DF, plan(8, 8), same_output(0, True), layer(8, 8),
                                    controls(values=WRAPPED), host(), pixels=FLOAT_SPECIALS),
    "pr_output_origin": frame(PR, D8, plan(10, 8, 4, 3), shifted_output(2, 1), NO_LAYER,
                              controls(True), host(origin_xy=(-3, 5))),
    "pr_pixel_format_fails": frame(PR, D16, plan(6, 5), same_output(), NO_LAYER, controls(),
                                   host(), fault=(8, 18, 0, 2)),
    "pr_no_pixel_format_suite": frame(PR, DF, plan(6, 5), same_output(), NO_LAYER, controls(),
                                      host(), fault=(11,)),
    "pr_no_basic_suite": frame(PR, D8, plan(6, 5), same_output(), NO_LAYER, controls(), host(),
                               fault=(14,)),
    "pr_layer_checkout_fails": frame(PR, D8, plan(6, 5), same_output(), layer(3, 3), controls(),
                                     host(), fault=(8, 0, 0, 2)),
    "pr_cancel_with_workers": frame(PR, D16, plan(16, 24), same_output(), NO_LAYER, controls(),
                                    host(threads=4), fault=(9, 1, 1)),
    "ns_argb8_band": frame(NS, D8, plan(12, 9), same_output(), layer(6, 3), controls(), host(),
                           pixels=pattern(500, 17)),
    "ns_argb16_selection_only": frame(NS, D16, plan(12, 9), same_output(3, True), NO_LAYER,
                                      controls(True), host(threads=0)),
    "ns_layer_of_other_depth": frame(NS, D8, plan(8, 6), same_output(), layer(4, 4,
                                     other_depth=True), controls(), host()),
    "ns_layer_bigger_than_output": frame(NS, D16, plan(6, 4), same_output(), layer(11, 9, 2, 2),
                                         controls(True), host()),
    "ns_layer_without_pixels": frame(NS, D8, plan(6, 4), same_output(), EMPTY_LAYER,
                                     controls(True), host()),
    "ns_no_utils": frame(NS, D8, plan(6, 4), same_output(), NO_LAYER, controls(), host(),
                         fault=(12,)),
    "ns_no_iterate_generic": frame(NS, D16, plan(6, 4), same_output(), NO_LAYER, controls(),
                                   host(), fault=(13,)),
    "empty_input_bytes": b"",
}


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                                    "corpus")
    os.makedirs(directory, exist_ok=True)
    for name in os.listdir(directory):
        if not name.startswith("found_"):
            os.remove(os.path.join(directory, name))
    for name, data in SEEDS.items():
        with open(os.path.join(directory, name), "wb") as out:
            out.write(data)
    print(f"wrote {len(SEEDS)} seeds to {directory}")


if __name__ == "__main__":
    main()
