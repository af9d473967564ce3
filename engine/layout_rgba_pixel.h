#pragma once
// Where red, green, blue and alpha sit inside one pixel. The positions are compile-time constants
// so that every per-pixel routine is instantiated once per channel order.

template <int r, int g, int b, int a>
struct LayoutRGBAPixel {
    static_assert(r >= 0 && r < 4 && g >= 0 && g < 4 && b >= 0 && b < 4 && a >= 0 && a < 4,
                  "channel positions lie in 0..3");
    static_assert(r != g && r != b && r != a && g != b && g != a && b != a,
                  "every channel has its own position");

    static constexpr int kRed = r;
    static constexpr int kGreen = g;
    static constexpr int kBlue = b;
    static constexpr int kAlpha = a;
};
