#!/usr/bin/env bash
# Fuzzes the effect's frames for MINUTES minutes (default 10): builds the `fuzz` preset (clang,
# libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) and runs the frame fuzzer on the
# committed seed corpus. Inputs that reach new code collect in build/fuzz/corpus; an input that
# fails is written to build/fuzz/artifacts/ and the run stops with its report (replay it with
# build/fuzz/tests/fuzz/chromasift_fuzzer FILE). To keep one as a
# seed: copy it to tests/fuzz/corpus/found_<what it does> (the corpus replay of the test suite
# then runs it in every leg).
#
#   scripts/fuzz.sh [MINUTES]
#
# CHROMASIFT_FUZZ_JOBS=N runs N fuzzing processes side by side (default 1);
# CHROMASIFT_FUZZ_BUILD=DIR builds and works in DIR instead of build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes="${1:-10}"
if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [MINUTES]" >&2
    exit 2
fi
jobs="${CHROMASIFT_FUZZ_JOBS:-1}"
work="${CHROMASIFT_FUZZ_BUILD:-build/fuzz}"

scripts/install_deps.sh
cmake --preset fuzz -B "$work" >/dev/null
cmake --build "$work" --target chromasift_fuzzer -- -j"$(nproc)"

mkdir -p "$work/corpus" "$work/artifacts"
fork=()
if [ "$jobs" -gt 1 ]; then
    fork=(-fork="$jobs")
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "fuzzing for ${minutes} minute(s)"
"$work/tests/fuzz/chromasift_fuzzer" "$work/corpus" tests/fuzz/corpus \
    -max_total_time=$((minutes * 60)) -timeout=60 -rss_limit_mb=4096 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "${fork[@]}"
echo "corpus: $(find "$work/corpus" -type f | wc -l) inputs in $work/corpus," \
    "$(find tests/fuzz/corpus -type f | wc -l) committed seeds"
