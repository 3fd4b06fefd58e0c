#!/usr/bin/env bash
# Sanitizer build (address, undefined behaviour) of every test - the widget tests run offscreen,
# so that the lifetimes of the windows and their objects are checked too - and bounded fuzz runs
# (clang/libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
# As many compile and test jobs as processors (two on a two-core machine); DIALMAP_JOBS=N sets it.
jobs=${DIALMAP_JOBS:-$(nproc)}
# At most six tests at once: the device tests keep their deadlines under the sanitizers.
test_jobs=$((jobs < 6 ? jobs : 6))
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Paths relative to the checkout and no build folder in the hash: another clone of the same
# sources (a CI clone, a second work tree) reuses the compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# The precompiled headers (cmake/PrecompiledHeaders.cmake) are cached only with these.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# -O1 with line tables only: the sanitizers' reports keep file and line, and the build takes
# far less time than with full debug information.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
    -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDIALMAP_SANITIZE=ON -DDIALMAP_FUZZ=ON -DDIALMAP_WITH_UI=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
(cd build-fuzz && ctest --output-on-failure --timeout 300 -j"$test_jobs")
for target in build-fuzz/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=fuzz/corpus/${name#fuzz_}
    mkdir -p "build-fuzz/corpus-$name"
    echo "fuzzing $name for 20 s"
    "$target" -max_total_time=20 -max_len=65536 -print_final_stats=0 "build-fuzz/corpus-$name" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 3
done
