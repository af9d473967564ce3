#pragma once
// Before a file is written: it must be none of the files the run reads (input frames, layer
// frames) and no other output of the run. Paths are compared as the file system resolves them:
// symbolic links and ".." are followed, and an existing file reached through another hard link
// counts as the same file.

#include <map>
#include <string>
#include <vector>

namespace chromasift_cli {

class OutputOverlapCheck {
public:
    // A file the run reads; what names it for a message ("INPUT frame 3 'in.0003.png'").
    void AddRead(const std::string& path, const std::string& what);
    // A file the run writes. Throws CliError naming both when it is a file read or a file
    // written, as added before.
    void AddWrite(const std::string& path, const std::string& what);

private:
    struct Entry {
        std::string path;
        std::string what;
    };
    // By resolved path.
    std::map<std::string, Entry> reads_;
    std::map<std::string, Entry> writes_;
    // Reads that exist, for the hard-link comparison.
    std::vector<Entry> existing_reads_;
};

}  // namespace chromasift_cli
