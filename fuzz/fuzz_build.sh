# Sourced by fuzz/run_fuzzers.sh and fuzz/coverage.sh: builds the fuzz targets in the tree
# $build (configured with clang-14 on first use, with the extra CMake options given) and sets
# `targets` to the targets named, or to every one built.
build_fuzzers() {
    if [[ ! -f $build/build.ninja ]]; then
        CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMARK_FUZZ=ON -DQUILLMARK_BUILD_TESTS=OFF \
            -DQUILLMARK_BUILD_BENCH=OFF "$@" >/dev/null
    fi
    cmake --build "$build" --target quillmark_fuzzers
}

choose_targets() {
    if [[ $# -gt 0 ]]; then
        targets=("$@")
    else
        targets=()
        for program in "$build"/fuzz/*_fuzzer; do
            targets+=("$(basename "$program" _fuzzer)")
        done
    fi
}
