/*
 * Keeps the run's reads and writes in maps keyed by resolved path and checks a new output against
 * both before recording it. Reads have to be added before the writes they should guard against,
 * since adding a read compares it with no output.
 */
#include "cli/output_overlap_check.h"

#include <filesystem>
#include <system_error>

#include "cli/cli_error.h"

namespace chromasift_cli {

namespace {

// The path with symbolic links and ".." resolved as far as it exists, the rest made plain.
std::string Resolved(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        // Falls back to the path as given, so a failed lookup still yields a key.
        absolute = path;
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : resolved).string();
}

}  // namespace

void OutputOverlapCheck::AddRead(const std::string& path, const std::string& what) {
    const std::string key = Resolved(path);
    // The first description of a file stays; adding the same file again changes nothing.
    if (reads_.emplace(key, Entry{path, what}).second) {
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            existing_reads_.push_back({path, what});
        }
    }
}

void OutputOverlapCheck::AddWrite(const std::string& path, const std::string& what) {
    const std::string key = Resolved(path);
    const auto refuse = [&](const Entry& other, const char* why) {
        throw CliError(what + " '" + path + "' is " + other.what + " '" + other.path +
                       "': refusing to " + why);
    };
    if (const auto read = reads_.find(key); read != reads_.end()) {
        refuse(read->second, "overwrite a file this run reads");
    }
    if (const auto written = writes_.find(key); written != writes_.end()) {
        refuse(written->second, "write one file twice");
    }
    std::error_code error;
    // A file with a single link has no other name that resolving could miss, so the comparison
    // with each existing read is skipped.
    if (std::filesystem::exists(path, error) && std::filesystem::hard_link_count(path, error) > 1) {
        for (const Entry& read : existing_reads_) {
            if (std::filesystem::equivalent(path, read.path, error)) {
                refuse(read, "overwrite a file this run reads");
            }
        }
    }
    // Reached only when no check threw, so a refused path is not recorded.
    writes_.emplace(key, Entry{path, what});
}

}  // namespace chromasift_cli
