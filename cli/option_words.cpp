/*
 * Rewrites a name in one pass, holding a separator back until another letter or digit follows.
 */
#include "cli/option_words.h"

namespace chromasift_cli {

std::string OptionWord(std::string_view name) {
    std::string word;
    bool pending_dash = false;
    for (char c : name) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (!lower && !upper && !digit) {
            // Stays false while the word is empty, so "(hue)" gives "hue" without a leading dash.
            pending_dash = !word.empty();
            continue;
        }
        if (pending_dash) {
            word += '-';
            pending_dash = false;
        }
        word += upper ? char(c - 'A' + 'a') : c;
    }
    return word;
}

}  // namespace chromasift_cli
