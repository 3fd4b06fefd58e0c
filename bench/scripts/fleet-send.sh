#!/usr/bin/env bash
# Measured run of a fleet send: COUNT emulated devices (default 20) on 127.0.0.1, each on a port
# of its own choosing; one device's `send` of a book, then `fleet send` of the same kind of book to
# all of them with --jobs JOBS (default 4). Prints the median of RUNS runs (default 3) of each and
# their ratio. Usage: bench/scripts/fleet-send.sh [COUNT] [JOBS] [RUNS]
# (tools from build/, or BUILD=folder). Everything runs in a temporary folder that is removed.
set -euo pipefail
count=${1:-20}
jobs=${2:-4}
runs=${3:-3}
build=$(realpath "${BUILD:-build}")
tool=$build/tools/dialmap-tool
device=$build/device/dialmap-device
dir=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
printf 'secret1\n' >pw
chmod 600 pw
echo "name,host,password-file" >inventory.csv
for i in $(seq 1 "$count"); do
    "$device" --profile 3 --data "dev$i.kvb" --port 0 --discovery-port 0 --name "dev$i" \
        --password-file pw --demo-data >"dev$i.log" 2>&1 &
    pids+=($!)
done
for i in $(seq 1 "$count"); do
    for _ in $(seq 1 100); do
        grep -q '^port ' "dev$i.log" 2>/dev/null && break
        sleep 0.05
    done
    echo "dev$i,127.0.0.1:$(awk '/^port /{print $2; exit}' "dev$i.log"),pw" >>inventory.csv
done
first=$(awk -F, 'NR==2 {print $2}' inventory.csv)
"$tool" receive --device "$first" --password-file pw -o received.kvb 2>/dev/null

now() { date +%s.%N; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
single=()
fleet=()
for run in $(seq 1 "$runs"); do
    # Each run changes one entry, so that every device really takes the book.
    "$tool" edit received.kvb --set abbr:1 "name=Fleet run $run" -o book.kvb >/dev/null
    start=$(now)
    "$tool" send --device "$first" --password-file pw --items abbr book.kvb 2>/dev/null
    single+=("$(echo "$(now) - $start" | bc)")
    "$tool" edit received.kvb --set abbr:1 "name=Fleet run $run." -o book.kvb >/dev/null
    start=$(now)
    status=0
    "$tool" fleet send --inventory inventory.csv --jobs "$jobs" --items abbr book.kvb \
        >report.txt || status=$?
    fleet+=("$(echo "$(now) - $start" | bc)")
    [ "$status" = 0 ] || { cat report.txt; exit 1; }
done
s=$(printf '%s\n' "${single[@]}" | median)
f=$(printf '%s\n' "${fleet[@]}" | median)
tail -1 report.txt
awk -F'\t' 'NF == 5 {sum += $4; n++} END {printf "each device in the fleet:  %6.3f s (mean, last run)\n", sum / n}' report.txt
printf 'one device send:           %6.3f s (median of %d)\n' "$s" "$runs"
printf 'fleet send, %d devices, --jobs %d: %6.3f s (median of %d)\n' "$count" "$jobs" "$f" "$runs"
printf 'ratio:                     %6.2f\n' "$(echo "$f / $s" | bc -l)"
