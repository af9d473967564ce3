#pragma once
// Frame numbers in file names. A run of '#' and '@' stands for the number padded with zeros: a
// lone '#' is four digits and '@' one (as oiiotool writes them: "shot.#.png", "shot.@@@.png",
// "#@@" six digits), and a run of several '#' one digit each ("shot.####.png", four). printf
// style works too: "shot.%04d.png", "shot.%d.png".

#include <optional>
#include <string>
#include <vector>

namespace chromasift_cli {

class FramePattern {
public:
    // The first pattern in the path, or nothing when the path has none.
    static std::optional<FramePattern> Find(const std::string& path);

    // The path of one frame; numbers wider than the padding keep all their digits.
    std::string Expand(long frame) const;
    // The frame whose path this is, if it is one: Expand(*Match(path)) == path.
    std::optional<long> Match(const std::string& path) const;

    // The frames whose files exist, in increasing order. Throws CliError starting with `what`
    // (such as "INPUT 'a/#/b.png'") when the pattern lies in a directory's name rather than the
    // file's, or the directory cannot be read.
    std::vector<long> FramesOnDisk(const std::string& what) const;

private:
    FramePattern(std::string prefix, std::string suffix, int width)
        : prefix_(std::move(prefix)), suffix_(std::move(suffix)), width_(width) {}

    std::string prefix_;
    std::string suffix_;
    int width_ = 0;
};

// The largest frame number the tool takes.
inline constexpr long kMaxFrameNumber = 999999999;

// --frames: a comma-separated list of frames "A", ranges "A-B" (backwards too, "B-A"), ranges with
// a step "A-BxN" (every N-th from A) and its complement "A-ByN" (the others), whole numbers from
// 0. The frames in the order given; at most max_frames of them, none twice. Throws UsageError
// naming --frames otherwise.
std::vector<long> ParseFrameList(const std::string& text, std::size_t max_frames);

}  // namespace chromasift_cli
