#pragma once
// An image the host owns and lends to the effect as a PF_LayerDef: any of the six formats, any
// size (0 x 0 included), placed at an origin, with padded rows and with rows stored bottom-up
// (negative rowbytes, data pointing at the last row in memory), as real hosts hand them out.

#include <cstddef>
#include <vector>

#include "host_ae/ae_interface.h"
#include "host_sim/image_format.h"

namespace host_sim {

struct ImageLayout {
    A_long width = 0;
    A_long height = 0;
    // Where the image's pixel (0, 0) lies in the coordinates of the layer or frame it belongs to:
    // the world's origin_x / origin_y.
    A_long origin_x = 0;
    A_long origin_y = 0;
    // Bytes after each row's pixels, a multiple of the channel size; filled with a guard pattern.
    A_long row_padding_bytes = 0;
    // Rows stored last row first: rowbytes is negative and row 0 has the highest address.
    bool bottom_up = false;
    PF_RationalScale pixel_aspect_ratio{1, 1};
};

// Channel values in the image's own scale: 0..255 for 8-bit, 0..32768 (white) for 16-bit (values
// up to 65535 are stored as given), any float for float images.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Equal channel by channel, a NaN equal to a NaN (float images store the NaNs they compute).
inline bool SameValues(const Rgba& x, const Rgba& y) {
    const auto same = [](double a, double b) { return a == b || (a != a && b != b); };
    return same(x.r, y.r) && same(x.g, y.g) && same(x.b, y.b) && same(x.a, y.a);
}

// A world as the host lends one for a layer without pixels: data null, size 0, origin (0, 0),
// the fields an effect has no business reading filled with kUnreadByte.
PF_LayerDef WorldWithoutPixels();

class Image {
public:
    // An empty 0 x 0 ARGB 8-bit image.
    Image();
    // Top-down rows without padding, origin (0, 0). Pixels start at 0.
    Image(PixelFormat format, A_long width, A_long height);
    // Throws std::invalid_argument for negative sizes, padding that is negative or not a multiple
    // of the channel size, or rows too long for a 32-bit rowbytes.
    Image(PixelFormat format, const ImageLayout& layout);

    // Copies are deep; a moved-from image is empty. The PF_LayerDef view follows the pixels.
    Image(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(const Image& other);
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    PixelFormat Format() const { return format_; }
    A_long Width() const { return layout_.width; }
    A_long Height() const { return layout_.height; }
    A_long OriginX() const { return layout_.origin_x; }
    A_long OriginY() const { return layout_.origin_y; }
    bool BottomUp() const { return layout_.bottom_up; }
    // Signed distance from one row to the next, as the world carries it.
    A_long RowBytes() const { return row_bytes_; }
    PF_RationalScale PixelAspectRatio() const { return layout_.pixel_aspect_ratio; }
    // The image's rectangle in its own layer's coordinates: origin to origin + size.
    PF_LRect Extent() const;

    void SetOrigin(A_long x, A_long y);
    void SetPixelAspectRatio(PF_RationalScale ratio);

    // First byte of row y (0 <= y < Height()); null for an image without pixels.
    unsigned char* Row(A_long y);
    const unsigned char* Row(A_long y) const;

    // The whole image as a world: data points at row 0 (null when the image has no pixels),
    // world_flags carries PF_WorldFlag_DEEP for 16-bit images, reserved0 the format tag; the
    // fields an effect has no business reading hold kUnreadByte.
    const PF_LayerDef& Layer() const { return layer_; }
    // A world lending part of the image: rect is in the Extent() coordinates and must lie within
    // it; the world's origin is rect's top-left. An empty rect gives a world without pixels.
    PF_LayerDef SubLayer(const PF_LRect& rect) const;

    // x, y count from the image's first pixel (not from its origin). Out-of-range positions
    // throw std::out_of_range. Integer channels are rounded to nearest and clamped to 0..255 or
    // 0..65535 (NaN stores 0); float channels take the value as float.
    void SetPixel(A_long x, A_long y, const Rgba& value);
    Rgba GetPixel(A_long x, A_long y) const;
    void Fill(const Rgba& value);

    // Pre-fills every pixel with a value no effect writes by accident (NaN for float, 65535 for
    // 16-bit, 0xA5 in every 8-bit channel), so that unwritten pixels show.
    void FillSentinel();
    bool IsSentinel(A_long x, A_long y) const;
    A_long CountSentinelPixels() const;
    // True while nobody has written into the padding after the rows.
    bool PaddingIntact() const;

private:
    void Allocate();
    void UpdateLayer();
    unsigned char* PixelAddress(A_long x, A_long y);
    const unsigned char* PixelAddress(A_long x, A_long y) const;

    PixelFormat format_ = kARGB8;
    ImageLayout layout_{};
    A_long row_bytes_ = 0;
    std::size_t first_row_offset_ = 0;
    std::vector<unsigned char> storage_;
    PF_LayerDef layer_{};
};

}  // namespace host_sim
