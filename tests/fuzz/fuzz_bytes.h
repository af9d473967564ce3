#pragma once
// The fuzzer's bytes, read front to back as the decisions of one frame. Past the end every read
// gives 0, so any input, the empty one included, decodes to a frame.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }

    std::uint32_t U32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | Byte();
        }
        return value;
    }

    // Eight bytes as the bits of a double: any double, NaNs and infinities included.
    double RawDouble() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits = bits << 8 | Byte();
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    bool Exhausted() const { return next_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

}  // namespace fuzz
