#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vantrel need, when any is missing.
# Idempotent and non-interactive; run as root (or with sudo available) on Debian 12.
set -euo pipefail

packages=(
    # toolchain
    cmake g++ ninja-build pkg-config
    # Qt 6
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
    # Cyrus SASL (plug-in interface, client library, plug-in viewer)
    libsasl2-dev libsasl2-modules sasl2-bin
    # secret store and the private D-Bus session the tests run it in
    qtkeychain-qt6-dev libsecret-1-dev gnome-keyring dbus dbus-bin
    # test certificates of the loopback fake service
    openssl
    # iCalendar text of the calendar model
    libical-dev
    # the real browser of the sign-in test (headless)
    chromium
)
if [ -n "${VANTREL_EXTRA_PACKAGES:-}" ]; then
    read -r -a extra <<<"$VANTREL_EXTRA_PACKAGES"
    packages+=("${extra[@]}")
fi

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
