#pragma once
// Where the colour channels of a pixel lie. Descriptors of several pixel formats share one
// instance by shared pointer.

#include <cstdint>
#include <ostream>

class ColorFormat {
public:
    virtual ~ColorFormat() = default;

    // Appends a one-line description, without a line break.
    virtual void Describe(std::ostream& out) const = 0;

protected:
    ColorFormat() = default;
    ColorFormat(const ColorFormat&) = default;
    ColorFormat& operator=(const ColorFormat&) = default;
};

// Positions of red, green, blue and alpha within a pixel; 0 is the first channel in memory.
class RGBFormat : public ColorFormat {
public:
    RGBFormat(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

    void Describe(std::ostream& out) const override;

    std::int32_t Red() const { return red_; }
    std::int32_t Green() const { return green_; }
    std::int32_t Blue() const { return blue_; }
    std::int32_t Alpha() const { return alpha_; }

private:
    std::int32_t red_;
    std::int32_t green_;
    std::int32_t blue_;
    std::int32_t alpha_;
};

// The position of the one channel of a single-channel image.
class GrayscaleFormat : public ColorFormat {
public:
    explicit GrayscaleFormat(std::int32_t channel) : channel_(channel) {}

    void Describe(std::ostream& out) const override;

    std::int32_t Channel() const { return channel_; }

private:
    std::int32_t channel_;
};
