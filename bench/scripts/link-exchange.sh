#!/usr/bin/env bash
# Measured run of the device link over loopback with the largest image (1000 dial entries, 50
# full group dials) on an emulated device: `dialmap-tool receive`, `dialmap-tool send --items
# all` and the two back to back (the "Send all data" cycle: the compare step receives, then the
# send), each the median of RUNS runs (default 5), process start included. Then the same
# exchanges in one process, by the client and through the communication library with its
# progress window, as the editor makes them (bench/LinkBench.cpp).
# Usage: bench/scripts/link-exchange.sh [RUNS]   (tools from build/, or BUILD=folder)
set -euo pipefail
runs=${1:-5}
build=$(realpath "${BUILD:-build}")
tool=$build/tools/dialmap-tool
device=$build/device/dialmap-device
dir=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
printf 'secret1\n' >pw
chmod 600 pw
"$build/bench/dialmap_write_largest_image" device.kvb >/dev/null
"$device" --profile 0 --data device.kvb --port 0 --discovery-port 0 --name largest \
    --password-file pw >device.log 2>&1 &
pid=$!
for _ in $(seq 1 100); do
    grep -q '^port ' device.log 2>/dev/null && break
    sleep 0.05
done
address=127.0.0.1:$(awk '/^port /{print $2; exit}' device.log)

ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
receive=() send=() cycle=()
"$tool" receive --device "$address" --password-file pw -o received.kvb 2>/dev/null
for _ in $(seq 1 "$runs"); do
    start=$(ms)
    "$tool" receive --device "$address" --password-file pw -o received.kvb 2>/dev/null
    middle=$(ms)
    "$tool" send --device "$address" --password-file pw --items all received.kvb 2>/dev/null
    end=$(ms)
    receive+=($((middle - start)))
    send+=($((end - middle)))
    cycle+=($((end - start)))
done
printf 'dialmap-tool receive:         %4d ms (median of %d)\n' "$(printf '%s\n' "${receive[@]}" | median)" "$runs"
printf 'dialmap-tool send:            %4d ms\n' "$(printf '%s\n' "${send[@]}" | median)"
printf 'receive, then send:           %4d ms\n' "$(printf '%s\n' "${cycle[@]}" | median)"
kill "$pid" 2>/dev/null || true
pid=
if [ -x "$build/bench/dialmap_link_bench" ]; then
    "$build/bench/dialmap_link_bench" --benchmark_repetitions="$runs" \
        --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
fi
