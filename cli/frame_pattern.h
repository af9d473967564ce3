#pragma once
// Frame numbers in file names: "shot.####.png" (the number padded with zeros to the count of
// '#') or printf style "shot.%04d.png" / "shot.%d.png"; and frame ranges "A-B" or "A".

#include <optional>
#include <string>

namespace chromasift_cli {

class FramePattern {
public:
    // The first pattern in the path, or nothing when the path has none.
    static std::optional<FramePattern> Find(const std::string& path);

    // The path of one frame; numbers wider than the padding keep all their digits.
    std::string Expand(long frame) const;

private:
    FramePattern(std::string prefix, std::string suffix, int width)
        : prefix_(std::move(prefix)), suffix_(std::move(suffix)), width_(width) {}

    std::string prefix_;
    std::string suffix_;
    int width_ = 0;
};

struct FrameRange {
    long first = 0;
    long last = 0;
    long Count() const { return last - first + 1; }
};

// "A-B" (A <= B) or "A", non-negative whole numbers. Throws CliError naming --frames otherwise.
FrameRange ParseFrameRange(const std::string& text);

}  // namespace chromasift_cli
