#pragma once
// How a registered parameter name becomes an option: "hue start" -> "hue-start". Lower-case ASCII
// letters and digits are kept, upper-case letters are lowered, every other run of characters
// becomes one '-', and no '-' is left at either end. Popup entries take the same form
// ("selection only" -> "selection-only").

#include <string>
#include <string_view>

namespace chromasift_cli {

std::string OptionWord(std::string_view name);

}  // namespace chromasift_cli
