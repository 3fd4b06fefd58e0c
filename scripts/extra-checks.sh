#!/usr/bin/env bash
# Sanitizer build of the core tests and bounded fuzz runs (clang/libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDIALMAP_SANITIZE=ON -DDIALMAP_FUZZ=ON -DDIALMAP_WITH_UI=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz
export QT_QPA_PLATFORM=offscreen
(cd build-fuzz && ctest --output-on-failure -j2)
for target in build-fuzz/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=fuzz/corpus/${name#fuzz_}
    mkdir -p "build-fuzz/corpus-$name"
    echo "fuzzing $name for 30 s"
    "$target" -max_total_time=30 -max_len=65536 -print_final_stats=0 "build-fuzz/corpus-$name" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 3
done
