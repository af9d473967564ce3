#pragma once
// "Did you mean": the known word closest to a mistyped one, by the number of single-character
// edits (insertions, deletions, substitutions, swaps of neighbours) between them.

#include <optional>
#include <string>
#include <vector>

namespace chromasift_cli {

// Edits that turn a into b (optimal string alignment distance).
std::size_t EditDistance(const std::string& a, const std::string& b);

// The closest candidate, if one is close enough to be a slip: at most a third of the typed
// word's length in edits (at least one, at most three). Ties go to the first candidate.
std::optional<std::string> ClosestWord(const std::string& typed,
                                       const std::vector<std::string>& candidates);

}  // namespace chromasift_cli
