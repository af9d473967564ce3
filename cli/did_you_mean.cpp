/*
 * Compares words byte by byte, so case counts as a difference. ClosestWord scores each candidate
 * with EditDistance and keeps the lowest score within a limit set by the typed word's length.
 */
#include "cli/did_you_mean.h"

#include <algorithm>

namespace chromasift_cli {

std::size_t EditDistance(const std::string& a, const std::string& b) {
    // Rows of the edit table: two before the current one, for swaps.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            // For "hte" against "the", i = 2 and j = 2 find the crossed pair, so the cell costs
            // before[0] + 1 = 1 instead of two substitutions.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // The rows rotate without copying; the oldest ends up in current and is overwritten next
        // round.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::optional<std::string> ClosestWord(const std::string& typed,
                                       const std::vector<std::string>& candidates) {
    const std::size_t allowed = std::clamp<std::size_t>(typed.size() / 3, 1, 3);
    std::optional<std::string> best;
    // Starting one past the limit lets the strict comparison below enforce it too.
    std::size_t best_distance = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(typed, candidate);
        if (distance < best_distance) {
            best_distance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace chromasift_cli
