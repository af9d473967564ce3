# Sourced by the benchmark scripts: the build tree they run (--build DIR, default build/release,
# configured with the release preset when it does not exist) and the arguments they pass on.
#
#   source bench/release_tree.sh
#   release_tree_arguments "$@"         # sets build and passed
#   release_tree_build TARGET ...       # configures when needed and builds the targets

release_tree_arguments() {
    build=build/release
    passed=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --build)
                build="$2"
                shift 2
                ;;
            *)
                passed+=("$1")
                shift
                ;;
        esac
    done
}

release_tree_build() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        if [ "$build" = build/release ]; then
            cmake --preset release >/dev/null
        else
            cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHROMASIFT_BENCH=ON \
                >/dev/null
        fi
    fi
    cmake --build "$build" --target "$@" -- -j"$(nproc)" >/dev/null
}
