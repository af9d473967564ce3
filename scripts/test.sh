#!/usr/bin/env bash
# Runs the whole test suite: native debug, ASan+UBSan, TSan, and the Windows build under Wine.
# Installs missing Debian packages first. Exits non-zero if any leg fails.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh || exit 1

legs=(${CHROMASIFT_TEST_LEGS:-debug asan tsan windows})
jobs="$(nproc)"
status=0
total_passed=0
total_failed=0
summary=()

count_cases() {
    # Sums GoogleTest's own case counts over everything the leg's ctest run printed.
    local log="$1" word="$2"
    grep -aE "^\[  ${word}  \] [0-9]+ tests?" "$log" 2>/dev/null |
        awk '{ n += $4 } END { print n + 0 }'
}

for leg in "${legs[@]}"; do
    echo "=== ${leg}: configure and build"
    if ! cmake --preset "$leg" >"/tmp/chromasift-${leg}.configure.log" 2>&1; then
        cat "/tmp/chromasift-${leg}.configure.log"
        echo "=== ${leg}: configure FAILED"
        status=1; summary+=("${leg}: configure failed"); continue
    fi
    rm -f "/tmp/chromasift-${leg}.configure.log"
    if ! cmake --build --preset "$leg" -- -j"$jobs"; then
        echo "=== ${leg}: build FAILED"
        status=1; summary+=("${leg}: build failed"); continue
    fi
    echo "=== ${leg}: test"
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ctest --preset "$leg" -j"$jobs" --no-tests=error
    leg_status=$?
    log="build/${leg}/Testing/Temporary/LastTest.log"
    passed=$(count_cases "$log" PASSED)
    failed=$(count_cases "$log" FAILED)
    if [ $leg_status -ne 0 ] && [ "$failed" -eq 0 ]; then
        failed=1  # a crash or a time-out reports no GoogleTest count
    fi
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    summary+=("${leg}: ${passed} passed, ${failed} failed")
    [ $leg_status -ne 0 ] && status=1
done

echo "=== summary"
for line in "${summary[@]}"; do
    echo "  $line"
done
echo "total: ${total_passed} passed, ${total_failed} failed"
exit $status
