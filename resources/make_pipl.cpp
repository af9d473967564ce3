// Build tool: writes the effect's property list resource to the file named on the command line.
#include <cstdio>

#include "host_ae/pipl_resource.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pipl OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written =
        std::fwrite(pipl::kBytes.data(), 1, pipl::kBytes.size(), out) == pipl::kBytes.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "make_pipl: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
