#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Dialmap needs.
# Idempotent: does nothing (and prints nothing) when everything is present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n
    libgl-dev libssl-dev
    libldap-dev slapd ldap-utils openssl
    libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format libclang-rt-dev
    xvfb xauth x11-utils imagemagick
    fonts-noto-cjk fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
# The directory tests start slapd of their own; the package is wanted for its programs only, so
# it sets up no directory and no system service of its own.
if command -v debconf-set-selections >/dev/null; then
    echo "slapd slapd/no_configuration boolean true" | $SUDO debconf-set-selections
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
