#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format; lists the files that do not.
# With --fix, reformats them instead. Usage: check-format.sh [--fix] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
        'comlib/*.cpp' 'comlib/*.h' 'device/*.cpp' 'device/*.h' 'tools/*.cpp' 'tools/*.h' \
        'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
fi
if [ $fix -eq 1 ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "Not formatted (scripts/check-format.sh --fix FILE... formats them):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
