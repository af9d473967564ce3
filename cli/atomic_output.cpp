#include "cli/atomic_output.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

// ".name.png.partial-3f9a1c2e.png" beside "name.png": hidden, unique per run, same extension.
std::string TemporaryNameBeside(const std::filesystem::path& final_path) {
    std::random_device random;
    static const char kHex[] = "0123456789abcdef";
    std::string tag;
    for (int i = 0; i < 8; ++i) {
        tag += kHex[random() & 15u];
    }
    // Appended piece by piece: a chain of operator+ trips a false -Wrestrict in g++ 12 at -O3.
    std::string name = ".";
    name.append(final_path.filename().string());
    name.append(".partial-");
    name.append(tag);
    name.append(final_path.extension().string());
    return (final_path.parent_path() / name).string();
}

}  // namespace

AtomicOutput::AtomicOutput(std::string final_path)
    : final_path_(std::move(final_path)), temporary_path_(TemporaryNameBeside(final_path_)) {}

AtomicOutput::~AtomicOutput() {
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_path_, ignored);
    }
}

void AtomicOutput::Commit() {
    std::error_code error;
    std::filesystem::rename(temporary_path_, final_path_, error);
    if (error) {
        throw CliError("cannot write '" + final_path_ + "': " + error.message());
    }
    committed_ = true;
}

bool AtomicOutput::CommitUnlessPresent() {
    // A hard link never replaces a file: it is the one step that checks and commits at once.
    std::error_code error;
    std::filesystem::create_hard_link(temporary_path_, final_path_, error);
    if (!error) {
        std::filesystem::remove(temporary_path_, error);
        committed_ = true;
        return true;
    }
    if (error == std::errc::file_exists) {
        return false;
    }
    // A file system without hard links: check, then rename.
    if (std::filesystem::exists(final_path_, error)) {
        return false;
    }
    Commit();
    return true;
}

}  // namespace chromasift_cli
