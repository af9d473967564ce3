#pragma once
// The font the tool's pictures write their text in: DejaVu Sans from Debian's fonts-dejavu-core
// (which scripts/install_deps.sh installs), found where the package puts it or anywhere under
// the system's font folders; failing that a few common sans-serif fonts, in a fixed order so that
// a machine always draws with the same one.

#include <filesystem>
#include <string>
#include <vector>

namespace chromasift_cli {

enum class FontWeight { kRegular, kBold };

// The font file of that weight (bold falls back to the regular face). Looked up once. Throws
// CliError saying which package to install when the system has none of the fonts.
const std::string& PictureFontFile(FontWeight weight);

// Throws as PictureFontFile does: for commands that stop before they write anything.
void CheckPictureFonts();

// The font of that weight in those directories, as PictureFontFile looks for it there.
std::string ChoosePictureFont(FontWeight weight,
                              const std::vector<std::filesystem::path>& directories);

// The first of `names` (in order) found in `directories`, each name looked for directly in
// one of them first, then anywhere below them (sub-folders in name order). Empty when none is.
std::string FindFontFile(const std::vector<std::filesystem::path>& directories,
                         const std::vector<std::string>& names);

}  // namespace chromasift_cli
