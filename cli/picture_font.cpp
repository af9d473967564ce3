/*
 * Searches the disk for a font file by name and keeps the answer for the life of the process.
 * PictureFontFile hands the fixed system folders to ChoosePictureFont, which picks the list of
 * names for the weight and lets FindFontFile search for them. File system errors on the way count
 * as "not found", so a search that ends without a regular font is what raises the CliError.
 */
#include "cli/picture_font.h"

#include <algorithm>
#include <system_error>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

namespace fs = std::filesystem;

// Where fonts-dejavu-core puts its files comes first: the usual case costs no folder walk.
const std::vector<fs::path>& FontDirectories() {
    static const std::vector<fs::path> directories = {"/usr/share/fonts/truetype/dejavu",
                                                      "/usr/share/fonts", "/usr/local/share/fonts"};
    return directories;
}

const std::vector<std::string> kRegularFonts = {"DejaVuSans.ttf", "LiberationSans-Regular.ttf",
                                                "NotoSans-Regular.ttf", "FreeSans.ttf"};
const std::vector<std::string> kBoldFonts = {"DejaVuSans-Bold.ttf", "LiberationSans-Bold.ttf",
                                             "NotoSans-Bold.ttf", "FreeSansBold.ttf"};

// With the error_code overload a missing or unreadable path gives false instead of an exception.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Every folder below `root`, in name order so that the first match is always the same one.
std::vector<fs::path> FoldersBelow(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code error;
    // A root that does not exist sets `error` and the loop never starts; an error during the walk
    // ends it and keeps the folders found so far.
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied,
                                          error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        // Kept apart from `error`, so an entry whose kind cannot be read is passed over without
        // ending the walk.
        std::error_code kind_error;
        if (walk->is_directory(kind_error)) {
            folders.push_back(walk->path());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

std::string ChoosePictureFont(FontWeight weight, const std::vector<fs::path>& directories) {
    if (weight == FontWeight::kBold) {
        // All bold names are tried before any regular one, so a bold face of a later family wins
        // over the regular face of the first.
        const std::string bold = FindFontFile(directories, kBoldFonts);
        if (!bold.empty()) {
            return bold;
        }
    }
    const std::string regular = FindFontFile(directories, kRegularFonts);
    if (regular.empty()) {
        std::string folders;
        for (const fs::path& directory : directories) {
            folders += (folders.empty() ? "" : ", ") + directory.string();
        }
        std::string names;
        for (const std::string& name : kRegularFonts) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw CliError("no font for the text of the pictures: none of " + names + " is in " +
                       folders +
                       "; install the Debian package fonts-dejavu-core "
                       "(scripts/install_deps.sh does)");
    }
    return regular;
}

std::string FindFontFile(const std::vector<fs::path>& directories,
                         const std::vector<std::string>& names) {
    std::vector<fs::path> folders;  // walked on the first name not found directly
    bool walked = false;
    // The order of names outranks the order of directories: the first name deep below the last
    // directory is taken before the second name lying directly in the first.
    for (const std::string& name : names) {
        for (const fs::path& directory : directories) {
            if (IsFile(directory / name)) {
                return (directory / name).string();
            }
        }
        // The walk is made at most once and its folders serve the remaining names too. They stay
        // grouped by directory, in the order the directories were given.
        if (!walked) {
            for (const fs::path& directory : directories) {
                const std::vector<fs::path> below = FoldersBelow(directory);
                folders.insert(folders.end(), below.begin(), below.end());
            }
            walked = true;
        }
        for (const fs::path& folder : folders) {
            if (IsFile(folder / name)) {
                return (folder / name).string();
            }
        }
    }
    return "";
}

// If the lookup throws, the static stays uninitialised and the next call searches again.
const std::string& PictureFontFile(FontWeight weight) {
    // Static locals: looked up on first use, once, even if pictures were drawn on several threads.
    if (weight == FontWeight::kBold) {
        static const std::string bold = ChoosePictureFont(FontWeight::kBold, FontDirectories());
        return bold;
    }
    static const std::string regular = ChoosePictureFont(FontWeight::kRegular, FontDirectories());
    return regular;
}

// Called for the exception and for filling both statics; the returned paths are not needed here.
void CheckPictureFonts() {
    PictureFontFile(FontWeight::kRegular);
    PictureFontFile(FontWeight::kBold);
}

}  // namespace chromasift_cli
