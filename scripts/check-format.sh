#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format; lists the files that do not.
# With --fix, reformats them instead. With --since REF, only the files changed since REF.
# Usage: check-format.sh [--fix] [--since REF | FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi
patterns=('src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'comlib/*.cpp' 'comlib/*.h'
    'device/*.cpp' 'device/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp'
    'fuzz/*.h')
if [ "${1:-}" = "--since" ]; then
    mapfile -t files < <(git diff --name-only --diff-filter=AMR "$2" -- "${patterns[@]}")
    [ ${#files[@]} -eq 0 ] && exit 0
elif [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- "${patterns[@]}")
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
