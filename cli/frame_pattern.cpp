/*
 * Translates between frame numbers and file names, and parses the list of frames to work on. Find
 * splits a path into a prefix, a suffix and a padding width; Expand puts a number between them,
 * Match reverses that, and FramesOnDisk applies Match to each name in one directory.
 * ParseFrameList is independent of patterns but shares the same strict number parser, so both
 * accept the same range of numbers.
 */
#include "cli/frame_pattern.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWildcard(char c) {
    return c == '#' || c == '@';
}

// A whole non-negative number up to kMaxFrameNumber, digits only.
bool ParseFrameNumber(std::string_view text, long* value) {
    // from_chars would take a leading minus for a long, so the first character must be a digit.
    if (text.empty() || !IsDigit(text.front())) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // The end check refuses trailing characters, as in "12a"; a number too large for a long
    // arrives as an error.
    return error == std::errc() && end == text.data() + text.size() && *value <= kMaxFrameNumber;
}

}  // namespace

std::optional<FramePattern> FramePattern::Find(const std::string& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsWildcard(path[i])) {
            std::size_t end = i;
            int hashes = 0;
            int ats = 0;
            for (; end < path.size() && IsWildcard(path[end]); ++end) {
                (path[end] == '#' ? hashes : ats) += 1;
            }
            // A lone '#' counts as four digits whatever '@' stands beside it: "#@@" gives 4 + 2 =
            // 6, while "##@" gives 2 + 1 = 3.
            const int width = (hashes == 1 ? 4 : hashes) + ats;
            return FramePattern(path.substr(0, i), path.substr(end), width);
        }
        if (path[i] == '%') {
            // "%d" or "%0Nd" with a padding of one or two digits.
            std::size_t j = i + 1;
            int width = 0;
            if (j < path.size() && path[j] == '0') {
                ++j;
                const std::size_t digits_start = j;
                // Two digits at most keep the width at 99 or below. In "%0123d" the scan stops at
                // '3', which is not 'd', so this is no pattern and the search goes on.
                while (j < path.size() && IsDigit(path[j]) && j - digits_start < 2) {
                    width = width * 10 + (path[j] - '0');
                    ++j;
                }
                // "%0d" has a zero flag but no width, and is passed over.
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
    // A width of 0, from "%d", never pads.
    if (int(digits.size()) < width_) {
        digits.insert(0, std::size_t(width_) - digits.size(), '0');
    }
    return prefix_ + digits + suffix_;
}

std::optional<long> FramePattern::Match(const std::string& path) const {
    // The size test demands at least one character for the number and keeps prefix and suffix from
    // overlapping in a short path.
    if (path.size() <= prefix_.size() + suffix_.size() ||
        path.compare(0, prefix_.size(), prefix_) != 0 ||
        path.compare(path.size() - suffix_.size(), suffix_.size(), suffix_) != 0) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(path).substr(
        prefix_.size(), path.size() - prefix_.size() - suffix_.size());
    long frame = 0;
    // Expanding again rejects wrong padding: at width 4, "007" and "00007" both parse as 7, but
    // only "0007" is frame 7's name.
    if (!ParseFrameNumber(digits, &frame) || Expand(frame) != path) {
        return std::nullopt;
    }
    return frame;
}

std::vector<long> FramePattern::FramesOnDisk(const std::string& what) const {
    if (suffix_.find('/') != std::string::npos) {
        throw UsageError(what + ": a frame pattern must lie in the file's name, not a directory's");
    }
    // The directory part keeps its slash and the spelling used in the prefix, because Match
    // compares whole paths. "." serves only for listing and is never put in front of a name.
    const std::size_t slash = prefix_.rfind('/');
    const std::string directory_part =
        slash == std::string::npos ? "" : prefix_.substr(0, slash + 1);
    const std::filesystem::path directory = directory_part.empty() ? "." : directory_part;
    std::set<long> frames;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        // An entry whose type cannot be read is not taken for a directory, so it is still matched
        // by name.
        std::error_code ignored;
        if (entry->is_directory(ignored)) {
            continue;
        }
        if (const auto frame = Match(directory_part + entry->path().filename().string())) {
            frames.insert(*frame);
        }
    }
    // An error partway through the listing also lands here, so a partial list is never returned.
    if (error) {
        throw CliError(what + ": cannot list the directory '" + directory.string() +
                       "': " + error.message());
    }
    return {frames.begin(), frames.end()};
}

// Takes the text one comma-separated part at a time, reduces each part to first, last and step,
// and checks its size before adding any frame.
std::vector<long> ParseFrameList(const std::string& text, std::size_t max_frames) {
    const auto fail = [&]() {
        throw UsageError("--frames: '" + text +
                         "' is not a frame list (give A, A-B or A-BxN, whole numbers from 0, "
                         "separated by commas)");
    };
    std::vector<long> frames;
    std::set<long> seen;
    const std::string_view all(text);
    std::size_t start = 0;
    do {
        // Without a further comma the part runs to the end, and start then passes all.size(),
        // which ends the loop. After a trailing comma start equals all.size(), so one more round
        // sees an empty part and refuses it.
        const std::size_t comma = std::min(all.find(',', start), all.size());
        const std::string_view part = all.substr(start, comma - start);
        start = comma + 1;

        // A, A-B, A-BxN or A-ByN.
        const std::size_t dash = part.find('-');
        const std::size_t step_mark = part.find_first_of("xy");
        long first = 0;
        long last = 0;
        long step = 1;
        bool complement = false;
        if (dash == std::string_view::npos) {
            if (!ParseFrameNumber(part, &first)) {
                fail();
            }
            last = first;
        } else {
            const std::size_t range_end = std::min(step_mark, part.size());
            // A step mark before the dash, as in "5x-2", is refused first; otherwise the length
            // range_end - dash - 1 would wrap around.
            if (range_end < dash || !ParseFrameNumber(part.substr(0, dash), &first) ||
                !ParseFrameNumber(part.substr(dash + 1, range_end - dash - 1), &last)) {
                fail();
            }
            if (step_mark != std::string_view::npos) {
                complement = part[step_mark] == 'y';
                if (!ParseFrameNumber(part.substr(step_mark + 1), &step) || step < 1) {
                    fail();
                }
            }
        }
        // "1-10x3" has span 10 and count (10 + 2) / 3 = 4: frames 1, 4, 7, 10. "1-10y3" takes the
        // other 10 - 4 = 6. "10-1x3" has direction -1 and gives 10, 7, 4, 1. With numbers capped
        // at kMaxFrameNumber, span + step stays below 2^31, so a 32-bit long holds it.
        const long direction = last >= first ? 1 : -1;
        const long span = (last - first) * direction + 1;
        const long count = complement ? span - (span + step - 1) / step : (span + step - 1) / step;
        // Earlier parts passed this same check, so frames.size() never exceeds max_frames and the
        // subtraction cannot wrap.
        if (std::size_t(count) > max_frames - frames.size()) {
            throw UsageError("--frames: '" + text + "' are more than " +
                             std::to_string(max_frames) + " frames");
        }
        // A complement holds at least half its span (step 2 and up) or nothing (step 1), so the
        // count above bounds the loop.
        const long advance = complement ? 1 : step;
        // Testing count skips the loop for a complement with step 1, which would otherwise walk
        // its whole span to add nothing.
        for (long offset = 0; count > 0 && offset < span; offset += advance) {
            if (complement && offset % step == 0) {
                continue;
            }
            const long frame = first + offset * direction;
            // The set spans all parts, so overlaps such as "1-5,3" are caught as well.
            if (!seen.insert(frame).second) {
                throw UsageError("--frames: '" + text + "' lists frame " + std::to_string(frame) +
                                 " twice");
            }
            frames.push_back(frame);
        }
    } while (start <= all.size());
    return frames;
}

}  // namespace chromasift_cli
