#pragma once
// An output file that appears complete or not at all: the file is written under a temporary name
// in its own directory (same file system, same extension, so the image writer picks the same
// format) and renamed into place once it is complete. A temporary not committed is removed.
// Nothing in it is shared: several outputs may be written and committed from several threads.

#include <string>

namespace chromasift_cli {

class AtomicOutput {
public:
    explicit AtomicOutput(std::string final_path);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Where to write.
    const std::string& TemporaryPath() const { return temporary_path_; }
    const std::string& FinalPath() const { return final_path_; }

    // Renames the temporary file to the final path, replacing what was there. Throws CliError
    // naming the final path when that fails.
    void Commit();
    // The same, but only while no file is at the final path; false (and the temporary is
    // removed) when one is: the file that appeared there meanwhile is kept.
    bool CommitUnlessPresent();

private:
    std::string final_path_;
    std::string temporary_path_;
    bool committed_ = false;
};

}  // namespace chromasift_cli
