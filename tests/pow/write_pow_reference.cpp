// Writes the power function's reference file: one line per argument pair, "x y x^y" as the bits of
// the doubles in hexadecimal, x^y the correctly rounded value from MPFR. Built with the native
// compiler even for the Windows leg (MPFR exists only natively), so that every leg checks the
// same results.
//
//   write_pow_reference OUTPUT [COUNT_PER_FAMILY]

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pow_mpfr_reference.h"
#include "pow_test_arguments.h"

namespace {

std::uint64_t Bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

void Write(std::FILE* out, const pow_test::Arguments& a) {
    std::fprintf(out, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", Bits(a.x), Bits(a.y),
                 Bits(pow_test::MpfrPow(a.x, a.y)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT [COUNT_PER_FAMILY]\n", argv[0]);
        return 2;
    }
    const int count = argc == 3 ? std::atoi(argv[2]) : 30000;
    const std::string path = argv[1];
    const std::string partial = path + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "error: cannot write %s\n", partial.c_str());
        return 1;
    }
    for (const pow_test::Arguments& a : pow_test::HardArguments()) {
        Write(out, a);
    }
    for (pow_test::Family f : pow_test::kFamilies) {
        for (const pow_test::Arguments& a : pow_test::RandomArguments(f, 1, count)) {
            Write(out, a);
        }
    }
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "error: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
