#!/usr/bin/env bash
# Soak test of the device link, run by hand (not in CI): N receive/send cycles of dialmap-tool
# against a dialmap-device on loopback. Prints the time per cycle and the device's resident
# memory at the start and the end; fails on the first failed cycle.
#   scripts/soak-link.sh [CYCLES] [BUILD_DIR]
set -euo pipefail
cycles=${1:-200}
build=${2:-build}
tool=$build/tools/dialmap-tool
device=$build/device/dialmap-device
work=$(mktemp -d)
device_pid=
cleanup() {
    if [ -n "$device_pid" ]; then kill "$device_pid" 2>/dev/null || true; wait "$device_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

(umask 077 && printf 'secret1\n' >"$work/pw")
"$device" --profile 3 --data "$work/device.kvb" --listen 127.0.0.1 --port 0 --discovery-port 0 \
    --name soak --password-file "$work/pw" >"$work/port" 2>"$work/device.log" &
device_pid=$!
for _ in $(seq 1 100); do
    grep -q '^port ' "$work/port" 2>/dev/null && break
    sleep 0.1
done
port=$(sed -n 's/^port //p' "$work/port")
[ -n "$port" ] || { echo "the device did not start" >&2; cat "$work/device.log" >&2; exit 1; }
address=127.0.0.1:$port
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$device_pid/status"; }

"$tool" receive --device "$address" --password-file "$work/pw" -o "$work/image.kvb" 2>/dev/null
rss_start=$(rss)
start=$(date +%s%N)
for cycle in $(seq 1 "$cycles"); do
    if ! "$tool" receive --device "$address" --password-file "$work/pw" -o "$work/image.kvb" \
            2>"$work/last.err" ||
       ! "$tool" send --device "$address" --password-file "$work/pw" "$work/image.kvb" \
            2>>"$work/last.err"; then
        echo "cycle $cycle failed:" >&2
        cat "$work/last.err" >&2
        exit 1
    fi
done
end=$(date +%s%N)
rss_end=$(rss)
echo "cycles: $cycles"
echo "time per cycle: $(( (end - start) / cycles / 1000000 )) ms (receive and send)"
echo "device RSS: start ${rss_start} KiB, end ${rss_end} KiB"
