#!/usr/bin/env bash
# Measured start of the editor: from process start until the main window is shown and idle, with
# the largest populated image named on the command line, under /usr/bin/time -v (wall time and
# maximum resident memory). Runs RUNS times (default 5) in each interface language, on an X server
# of its own (Xvfb on display :DISPLAY_NUMBER, default 105) or with QT_QPA_PLATFORM=offscreen when
# PLATFORM=offscreen; prints each run and the median of each language.
# Usage: bench/scripts/startup.sh [RUNS]   (build/ or BUILD=folder; the settings in a temporary folder)
set -euo pipefail
runs=${1:-5}
build=$(realpath "${BUILD:-build}")
program=$build/bench/dialmap_startup_run
dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$program" --write-largest "$dir/largest.kvb"

if [ "${PLATFORM:-xcb}" = offscreen ]; then
    export QT_QPA_PLATFORM=offscreen
else
    display=:${DISPLAY_NUMBER:-105}
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && break
        sleep 0.1
    done
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
fi

for lang in C.UTF-8 ja_JP.UTF-8; do
    : >"$dir/times"
    for run in $(seq "$runs"); do
        LANG=$lang LC_ALL=$lang /usr/bin/time -v -o "$dir/time" "$program" "$dir/largest.kvb" \
            2>"$dir/steps"
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/{n=split($2,t,":"); s=t[n]; if(n>1)s+=60*t[n-1]; printf "%.0f", s*1000}' "$dir/time")
        rss=$(awk -F': ' '/Maximum resident set size/{printf "%.1f", $2/1024}' "$dir/time")
        idle=$(awk '/shown and idle/{print $(NF-1)}' "$dir/steps")
        echo "$lang run $run: shown and idle at $idle ms, wall $wall ms, max resident $rss MB"
        [ "$run" = 1 ] && grep '^startup' "$dir/steps" | sed 's/^/    /'
        echo "$idle $wall $rss" >>"$dir/times"
    done
    for column in 1 2 3; do
        sort -n -k$column "$dir/times" | awk -v c=$column 'NR==1{n=0} {v[NR]=$c} END{print v[int((NR+1)/2)]}'
    done | paste -sd' ' | awk -v l="$lang" '{printf "%s median: shown and idle %s ms, wall %s ms, max resident %s MB\n", l, $1, $2, $3}'
done
