#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor together with an emulated fax device
# on this computer (127.0.0.1), so that "Search..." finds a device at once. The device stops
# when the editor closes. Set DIALMAP_NO_DEMO_DEVICE=1 to start the editor alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

build_dir=${BUILD_DIR:-build}

# Device search goes to the loopback broadcast address only, unless the user chose otherwise.
settings_dir="${XDG_CONFIG_HOME:-$HOME/.config}/Veltrin Dovo/TELVane"
settings="$settings_dir/Telvane.ini"
mkdir -p "$settings_dir"
touch "$settings"
if ! awk 'BEGIN{s=0} /^[ \t]*\[/{s=(tolower($0) ~ /^[ \t]*\[search\][ \t]*$/)} s && tolower($0) ~ /^[ \t]*broadcast[ \t]*=/{f=1} END{exit !f}' "$settings"; then
    if grep -qi '^[[:space:]]*\[search\][[:space:]]*$' "$settings"; then
        awk '{print} tolower($0) ~ /^[ \t]*\[search\][ \t]*$/ && !d {print "Broadcast=127.255.255.255"; d=1}' \
            "$settings" > "$settings.tmp" && mv "$settings.tmp" "$settings"
    else
        printf '\n[Search]\nBroadcast=127.255.255.255\n' >> "$settings"
    fi
    echo "Device search set to this computer only: [Search] Broadcast=127.255.255.255 in $settings"
fi

if [[ -n "${DIALMAP_NO_DEMO_DEVICE:-}" ]]; then
    exec "$build_dir/src/gui/app/dialmap" "$@"
fi

demo_dir="$build_dir/demo"
password_file="$demo_dir/password"
mkdir -p "$demo_dir"
chmod 700 "$demo_dir"
if [[ ! -s "$password_file" ]]; then
    (umask 077 && printf 'demo1234' > "$password_file")
fi

: >"$demo_dir/device.log"
"$build_dir/device/dialmap-device" --profile 3 --data "$demo_dir/device.kvb" --demo-data \
    --listen 127.0.0.1 --name dialmap-demo --password-file "$password_file" \
    > "$demo_dir/device.log" 2>&1 &
device_pid=$!
trap 'kill "$device_pid" 2>/dev/null; wait "$device_pid" 2>/dev/null || true' EXIT
# The device prints "port N" once it listens and answers searches (usually within a few tens of
# milliseconds): the editor starts then, not after a fixed wait. At most 5 s.
for _ in $(seq 100); do
    grep -q '^port ' "$demo_dir/device.log" 2>/dev/null || ! kill -0 "$device_pid" 2>/dev/null && break
    sleep 0.05
done
if grep -q '^port ' "$demo_dir/device.log" 2>/dev/null && kill -0 "$device_pid" 2>/dev/null; then
    echo "Demo device \"dialmap-demo\" runs on 127.0.0.1 (log: $demo_dir/device.log)."
    echo "Its administrator password is in $password_file (\"$(cat "$password_file")\" unless you changed it)."
else
    echo "The demo device did not start (see $demo_dir/device.log); the editor starts without it."
fi

"$build_dir/src/gui/app/dialmap" "$@"
