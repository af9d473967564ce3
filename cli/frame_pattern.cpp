#include "cli/frame_pattern.h"

#include <charconv>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

constexpr long kMaxFrame = 999999999;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<FramePattern> FramePattern::Find(const std::string& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '#') {
            std::size_t end = i;
            while (end < path.size() && path[end] == '#') {
                ++end;
            }
            return FramePattern(path.substr(0, i), path.substr(end), int(end - i));
        }
        if (path[i] == '%') {
            // "%d" or "%0Nd" with a padding of one or two digits.
            std::size_t j = i + 1;
            int width = 0;
            if (j < path.size() && path[j] == '0') {
                ++j;
                const std::size_t digits_start = j;
                while (j < path.size() && IsDigit(path[j]) && j - digits_start < 2) {
                    width = width * 10 + (path[j] - '0');
                    ++j;
                }
                if (j == digits_start) {
                    continue;
                }
            }
            if (j < path.size() && path[j] == 'd') {
                return FramePattern(path.substr(0, i), path.substr(j + 1), width);
            }
        }
    }
    return std::nullopt;
}

std::string FramePattern::Expand(long frame) const {
    std::string digits = std::to_string(frame);
    if (int(digits.size()) < width_) {
        digits.insert(0, std::size_t(width_) - digits.size(), '0');
    }
    return prefix_ + digits + suffix_;
}

FrameRange ParseFrameRange(const std::string& text) {
    const auto fail = [&]() -> FrameRange {
        throw CliError("--frames: '" + text +
                       "' is not a frame range (give A-B or A, whole numbers from 0, A <= B)");
    };
    const auto number = [&](std::string_view part, long* value) {
        if (part.empty() || !IsDigit(part.front())) {
            return false;
        }
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *value);
        return error == std::errc() && end == part.data() + part.size() && *value <= kMaxFrame;
    };
    const std::string_view all(text);
    const std::size_t dash = all.find('-');
    FrameRange range;
    if (dash == std::string_view::npos) {
        if (!number(all, &range.first)) {
            return fail();
        }
        range.last = range.first;
        return range;
    }
    if (!number(all.substr(0, dash), &range.first) || !number(all.substr(dash + 1), &range.last) ||
        range.first > range.last) {
        return fail();
    }
    return range;
}

}  // namespace chromasift_cli
