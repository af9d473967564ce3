/*
 * Keeps an image's pixels in one byte vector and maintains a PF_LayerDef that points into it, so
 * the same memory can be lent to an effect and inspected by tests. The constructors check the
 * layout, Allocate sizes the storage and derives the signed row step and the offset of row 0, and
 * UpdateLayer rebuilds the world from these. Whatever changes the storage, layout or format must
 * end in UpdateLayer, or the lent world goes stale. Pixel access runs through PixelAddress and
 * Row, which hide the row direction, and then through the channel helpers, which convert between
 * doubles and stored bytes. Guard bytes and sentinel values let tests see what an effect wrote.
 */
#include "host_sim/image.h"

#include "host_sim/record_watch.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace host_sim {

namespace {

constexpr unsigned char kPaddingByte = 0xEE;
constexpr unsigned char kSentinel8 = 0xA5;
// Both bytes are equal, so FillSentinel can write it with a plain memset of 0xFF whatever the byte
// order.
constexpr std::uint16_t kSentinel16 = 0xFFFF;

// Defined conversion of any double to a stored integer channel.
template <typename T>
T ToIntegerChannel(double value, double max) {
    // NaN needs its own test: it fails both range comparisons and would reach std::lround, whose
    // result for it is unspecified. With a max of 255, -3 gives 0, 127.5 gives 128 because halves
    // round away from zero, and 300 gives 255.
    if (std::isnan(value) || value <= 0.0) {
        return 0;
    }
    if (value >= max) {
        return static_cast<T>(max);
    }
    return static_cast<T>(std::lround(value));
}

// Doubles beyond the float range become infinities instead of an undefined conversion.
float ToFloatChannel(double value) {
    // The limit is held as a double so the comparison is exact. For example, 1e39 becomes
    // infinity, while NaN fails both comparisons and passes through the cast as NaN.
    const double max = std::numeric_limits<float>::max();
    if (value > max) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -max) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// Wider channels are written with memcpy, so the byte pointer needs no particular alignment and no
// aliasing rule is broken.
void StoreChannel(unsigned char* at, ChannelDepth depth, double value) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            *at = ToIntegerChannel<unsigned char>(value, 255.0);
            return;
        case ChannelDepth::k16Bit: {
            const auto v = ToIntegerChannel<std::uint16_t>(value, 65535.0);
            std::memcpy(at, &v, sizeof v);
            return;
        }
        case ChannelDepth::kFloat: {
            const float v = ToFloatChannel(value);
            std::memcpy(at, &v, sizeof v);
            return;
        }
    }
}

double LoadChannel(const unsigned char* at, ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return *at;
        case ChannelDepth::k16Bit: {
            std::uint16_t v = 0;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        case ChannelDepth::kFloat: {
            float v = 0.0f;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
    }
    return 0.0;
}

bool ChannelIsSentinel(const unsigned char* at, ChannelDepth depth) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return *at == kSentinel8;
        case ChannelDepth::k16Bit: {
            std::uint16_t v = 0;
            std::memcpy(&v, at, sizeof v);
            return v == kSentinel16;
        }
        case ChannelDepth::kFloat: {
            float v = 0.0f;
            std::memcpy(&v, at, sizeof v);
            // NaN compares unequal even to itself, so only isnan can find it. A NaN that an effect
            // computed therefore counts as a sentinel as well.
            return std::isnan(v);
        }
    }
    return false;
}

}  // namespace

PF_LayerDef WorldWithoutPixels() {
    PF_LayerDef world;
    // The fill has to come before the assignments, which then replace the bytes of the fields that
    // carry meaning. A field not listed below keeps kUnreadByte.
    std::memset(&world, kUnreadByte, sizeof world);
    world.reserved0 = nullptr;
    world.world_flags = 0;
    world.data = nullptr;
    world.rowbytes = 0;
    world.width = 0;
    world.height = 0;
    world.pix_aspect_ratio = PF_RationalScale{1, 1};
    world.origin_x = 0;
    world.origin_y = 0;
    return world;
}

Image::Image() {
    UpdateLayer();
}

Image::Image(PixelFormat format, A_long width, A_long height)
    : Image(format, ImageLayout{width, height}) {}

Image::Image(PixelFormat format, const ImageLayout& layout) : format_(format), layout_(layout) {
    if (layout.width < 0 || layout.height < 0) {
        throw std::invalid_argument("image size must not be negative");
    }
    // Padding in whole channels keeps later rows aligned to the channel size: float rows accept 8
    // bytes of padding but not 6.
    if (layout.row_padding_bytes < 0 ||
        layout.row_padding_bytes % BytesPerChannel(format.depth) != 0) {
        throw std::invalid_argument(
            "row padding must be a non-negative multiple of the channel size");
    }
    // Computed in 64 bits because the product can exceed A_long: 200,000,000 float pixels of 16
    // bytes make 3,200,000,000, above the limit of 2,147,483,647. Passing this check is what lets
    // Allocate narrow the stride to A_long.
    const std::int64_t stride =
        std::int64_t(layout.width) * BytesPerPixel(format) + layout.row_padding_bytes;
    if (stride > std::numeric_limits<A_long>::max()) {
        throw std::invalid_argument("image rows are too long for a 32-bit rowbytes");
    }
    Allocate();
}

// The layer is deliberately not copied, since its data pointer would still lead into the other
// image's storage; UpdateLayer points it at the new copy.
Image::Image(const Image& other)
    : format_(other.format_),
      layout_(other.layout_),
      row_bytes_(other.row_bytes_),
      first_row_offset_(other.first_row_offset_),
      storage_(other.storage_) {
    UpdateLayer();
}

Image::Image(Image&& other) noexcept
    : format_(other.format_),
      layout_(other.layout_),
      row_bytes_(other.row_bytes_),
      first_row_offset_(other.first_row_offset_),
      storage_(std::move(other.storage_)) {
    UpdateLayer();
    // Emptying the vector is not enough: the source would still report its old size and its layer
    // would point at pixels it no longer owns.
    other = Image();
}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        // The copy is made before this image changes, so if the allocation throws, the old
        // contents remain intact.
        Image copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        format_ = other.format_;
        layout_ = other.layout_;
        row_bytes_ = other.row_bytes_;
        first_row_offset_ = other.first_row_offset_;
        storage_ = std::move(other.storage_);
        UpdateLayer();
        // The source is reset field by field because assigning Image() to it here would call this
        // same operator again without end.
        other.format_ = kARGB8;
        other.layout_ = ImageLayout{};
        other.row_bytes_ = 0;
        other.first_row_offset_ = 0;
        other.storage_.clear();
        other.UpdateLayer();
    }
    return *this;
}

void Image::Allocate() {
    const std::size_t pixel_bytes = std::size_t(layout_.width) * BytesPerPixel(format_);
    const std::size_t stride = pixel_bytes + std::size_t(layout_.row_padding_bytes);
    const std::size_t rows = std::size_t(layout_.height);
    storage_.assign(stride * rows, 0);
    // Walks the rows in memory order, which serves both directions because the padding follows the
    // pixels of its row either way.
    for (std::size_t row = 0; row < rows && layout_.row_padding_bytes > 0; ++row) {
        std::memset(storage_.data() + row * stride + pixel_bytes, kPaddingByte,
                    std::size_t(layout_.row_padding_bytes));
    }
    // Two rows of 3 ARGB 8-bit pixels with 4 bytes of padding have a stride of 16 and take 32
    // bytes. Bottom-up, the row step is -16 and row 0 starts at offset 16, so row 1 lands at 16 -
    // 16 = 0. The rows > 0 test keeps the unsigned rows - 1 from wrapping for an empty image.
    row_bytes_ = layout_.bottom_up ? -A_long(stride) : A_long(stride);
    first_row_offset_ = layout_.bottom_up && rows > 0 ? (rows - 1) * stride : 0;
    UpdateLayer();
}

void Image::UpdateLayer() {
    layer_ = WorldWithoutPixels();
    // Non-empty storage does not prove there are pixels: a 0 x 5 image with 4 bytes of padding
    // holds 20 bytes, yet its data must be null.
    const bool has_pixels = layout_.width > 0 && layout_.height > 0 && !storage_.empty();
    layer_.data = has_pixels ? storage_.data() + first_row_offset_ : nullptr;
    layer_.rowbytes = row_bytes_;
    layer_.width = layout_.width;
    layer_.height = layout_.height;
    layer_.world_flags = format_.depth == ChannelDepth::k16Bit ? PF_WorldFlag_DEEP : 0;
    layer_.origin_x = layout_.origin_x;
    layer_.origin_y = layout_.origin_y;
    layer_.pix_aspect_ratio = layout_.pixel_aspect_ratio;
    // The host keeps its own note of the format in a field reserved to it.
    layer_.reserved0 = const_cast<void*>(PixelFormatTag(format_));
}

PF_LRect Image::Extent() const {
    // Right and bottom are exclusive: a width of 3 at origin -1 spans from -1 to 2.
    return PF_LRect{layout_.origin_x, layout_.origin_y, layout_.origin_x + layout_.width,
                    layout_.origin_y + layout_.height};
}

// Moves the image without touching its pixels. Worlds obtained earlier from SubLayer are separate
// copies and keep the old origin.
void Image::SetOrigin(A_long x, A_long y) {
    layout_.origin_x = x;
    layout_.origin_y = y;
    UpdateLayer();
}

void Image::SetPixelAspectRatio(PF_RationalScale ratio) {
    layout_.pixel_aspect_ratio = ratio;
    UpdateLayer();
}

unsigned char* Image::Row(A_long y) {
    // The const_cast merely removes the const that std::as_const added, as this overload runs on a
    // non-const image.
    return const_cast<unsigned char*>(std::as_const(*this).Row(y));
}

const unsigned char* Image::Row(A_long y) const {
    if (y < 0 || y >= layout_.height) {
        throw std::out_of_range("row " + std::to_string(y) + " outside the image");
    }
    if (storage_.empty()) {
        return nullptr;
    }
    // The arithmetic is signed throughout because row_bytes_ is negative for bottom-up images;
    // mixed with the unsigned offset it would turn into a huge positive number.
    const std::ptrdiff_t offset =
        std::ptrdiff_t(first_row_offset_) + std::ptrdiff_t(y) * std::ptrdiff_t(row_bytes_);
    return storage_.data() + offset;
}

PF_LayerDef Image::SubLayer(const PF_LRect& rect) const {
    const PF_LRect extent = Extent();
    // Starting from the whole image's world keeps its rowbytes, format tag and flags, so stepping
    // by rowbytes from a part's row still reaches the next row of the full image.
    PF_LayerDef world = layer_;
    // An empty rectangle skips the bounds check and may lie anywhere; its corner is still reported
    // as the origin.
    const bool empty = rect.left >= rect.right || rect.top >= rect.bottom;
    if (!empty && (rect.left < extent.left || rect.top < extent.top || rect.right > extent.right ||
                   rect.bottom > extent.bottom)) {
        throw std::out_of_range("sub-rectangle outside the image");
    }
    world.origin_x = rect.left;
    world.origin_y = rect.top;
    if (empty || layer_.data == nullptr) {
        world.data = nullptr;
        world.width = 0;
        world.height = 0;
    } else {
        // Converts layer coordinates to pixel positions. For an 8 x 6 image at origin (10, 20),
        // the rectangle from (12, 21) to (15, 24) starts at pixel (2, 1) and is 3 x 3. The world
        // borrows this image's storage, so it must not outlive it or a reassignment of the image.
        world.data = const_cast<unsigned char*>(
            PixelAddress(rect.left - extent.left, rect.top - extent.top));
        world.width = rect.right - rect.left;
        world.height = rect.bottom - rect.top;
    }
    return world;
}

unsigned char* Image::PixelAddress(A_long x, A_long y) {
    return const_cast<unsigned char*>(std::as_const(*this).PixelAddress(x, y));
}

// Positions that pass the check imply a width and height above zero, so Row cannot return null
// here.
const unsigned char* Image::PixelAddress(A_long x, A_long y) const {
    if (x < 0 || x >= layout_.width || y < 0 || y >= layout_.height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside the image");
    }
    return Row(y) + std::size_t(x) * BytesPerPixel(format_);
}

void Image::SetPixel(A_long x, A_long y, const Rgba& value) {
    unsigned char* pixel = PixelAddress(x, y);
    const int size = BytesPerChannel(format_.depth);
    // ChannelSlot turns a role into a position within the pixel, so callers can name red or alpha
    // without knowing the memory order. Slot 2 of a 16-bit pixel lies at byte 4.
    const auto store = [&](ChannelRole role, double v) {
        StoreChannel(pixel + ChannelSlot(format_.order, role) * size, format_.depth, v);
    };
    store(ChannelRole::kRed, value.r);
    store(ChannelRole::kGreen, value.g);
    store(ChannelRole::kBlue, value.b);
    store(ChannelRole::kAlpha, value.a);
}

Rgba Image::GetPixel(A_long x, A_long y) const {
    const unsigned char* pixel = PixelAddress(x, y);
    const int size = BytesPerChannel(format_.depth);
    const auto load = [&](ChannelRole role) {
        return LoadChannel(pixel + ChannelSlot(format_.order, role) * size, format_.depth);
    };
    return Rgba{load(ChannelRole::kRed), load(ChannelRole::kGreen), load(ChannelRole::kBlue),
                load(ChannelRole::kAlpha)};
}

// Goes through SetPixel for the conversion, so padding stays untouched and an empty image is a
// no-op.
void Image::Fill(const Rgba& value) {
    for (A_long y = 0; y < layout_.height; ++y) {
        for (A_long x = 0; x < layout_.width; ++x) {
            SetPixel(x, y, value);
        }
    }
}

void Image::FillSentinel() {
    const std::size_t pixel_bytes = std::size_t(layout_.width) * BytesPerPixel(format_);
    // Rows of an image without width can be null, and memset must not be given a null pointer.
    if (pixel_bytes == 0) {
        return;
    }
    for (A_long y = 0; y < layout_.height; ++y) {
        unsigned char* row = Row(y);
        switch (format_.depth) {
            case ChannelDepth::k8Bit:
                std::memset(row, kSentinel8, pixel_bytes);
                break;
            case ChannelDepth::k16Bit:
                std::memset(row, 0xFF, pixel_bytes);
                break;
            case ChannelDepth::kFloat: {
                const float nan = std::numeric_limits<float>::quiet_NaN();
                for (std::size_t i = 0; i < pixel_bytes; i += sizeof nan) {
                    std::memcpy(row + i, &nan, sizeof nan);
                }
                break;
            }
        }
    }
}

bool Image::IsSentinel(A_long x, A_long y) const {
    const unsigned char* pixel = PixelAddress(x, y);
    const int size = BytesPerChannel(format_.depth);
    // Roles do not matter here because all four slots are checked. One differing channel makes the
    // pixel count as written, which matters for 8-bit images, where 0xA5 is also an ordinary
    // channel value.
    for (int channel = 0; channel < 4; ++channel) {
        if (!ChannelIsSentinel(pixel + channel * size, format_.depth)) {
            return false;
        }
    }
    return true;
}

A_long Image::CountSentinelPixels() const {
    A_long count = 0;
    for (A_long y = 0; y < layout_.height; ++y) {
        for (A_long x = 0; x < layout_.width; ++x) {
            count += IsSentinel(x, y) ? 1 : 0;
        }
    }
    return count;
}

bool Image::PaddingIntact() const {
    const std::size_t pixel_bytes = std::size_t(layout_.width) * BytesPerPixel(format_);
    if (layout_.row_padding_bytes == 0) {
        return true;
    }
    for (A_long y = 0; y < layout_.height; ++y) {
        const unsigned char* row = Row(y);
        for (A_long i = 0; i < layout_.row_padding_bytes; ++i) {
            // Only bytes past the pixels are compared, so FillSentinel, which stops at
            // pixel_bytes, does not disturb the result.
            if (row[pixel_bytes + std::size_t(i)] != kPaddingByte) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace host_sim
