#!/usr/bin/env bash
# Hostile import files against the row, column and size limits: each previews and imports under
# /usr/bin/time -v; prints seconds and peak memory per file. Usage: bench/scripts/hostile-imports.sh
# [TOOL] (default build/tools/dialmap-tool). Files are made in a temporary folder and removed.
set -euo pipefail
tool=$(realpath "${1:-build/tools/dialmap-tool}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$tool" new --profile 3 -o data.kvb
python3 - <<'PY'
mib = 1 << 20
with open("short-lines.csv", "w") as f:            # 60 MiB of short rows
    f.write("Name,Fax\n")
    line = "A,0123\n"
    f.write(line * ((60 * mib) // len(line)))
with open("unclosed-quote.csv", "w") as f:         # 40 MiB, a quote that never closes
    f.write("Name,Fax\n\"A,0123\n")
    line = "B,0456\n"
    f.write(line * ((40 * mib) // len(line)))
with open("one-line.csv", "w") as f:               # one line of 50 MiB "a,"
    f.write("Name,Fax\n" + "a," * (25 * mib) + "\n")
with open("wide-header.csv", "w") as f:            # a header of two million commas
    f.write("," * 2_000_000 + "\nA,0123\n")
with open("addresses.fdt", "w") as f:              # 60 MiB address text file
    f.write("// This is VeltrinDovo Dialmap Utility Data.\r\n[VERSION]=2\r\n")
    line = "[FAX_ADDR]=1,1,,Name,0123,,\r\n"
    f.write(line * ((60 * mib) // len(line)))
PY
printf '%-20s %-8s %8s %10s %s\n' file command seconds peak-MiB status
for file in short-lines.csv unclosed-quote.csv one-line.csv wide-header.csv addresses.fdt; do
    for command in preview import; do
        if [ "$command" = preview ]; then
            args=(import-preview "$file" --json)
        else
            args=(import data.kvb --from "$file" --list abbr --add -o out.kvb)
        fi
        status=0
        /usr/bin/time -v -o time.txt "$tool" "${args[@]}" >/dev/null 2>err.txt || status=$?
        seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {split($2, t, ":"); print t[1] * 60 + t[2]}' time.txt)
        peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.0f", $2 / 1024}' time.txt)
        printf '%-20s %-8s %8s %10s %s\n' "$file" "$command" "$seconds" "$peak" "$status"
        rm -f out.kvb
    done
done
