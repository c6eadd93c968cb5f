#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vantrel need, when any is missing.
# Idempotent and non-interactive; run as root (or with sudo available) on Debian 12.
set -euo pipefail

packages=(
    # toolchain (clang: the second compiler that CI builds with; its libFuzzer for the fuzz target)
    cmake g++ clang libclang-rt-14-dev ninja-build pkg-config
    # Qt 6
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
    # Cyrus SASL (plug-in interface, client library, plug-in viewer)
    libsasl2-dev libsasl2-modules sasl2-bin
    # secret store and the private D-Bus session the tests run it in
    libsecret-1-dev gnome-keyring dbus dbus-bin
    # test certificates of the loopback fake service
    openssl
    # iCalendar text of the calendar model
    libical-dev
    # the fast JSON parser of the field engine
    libsimdjson-dev
    # the real browser of the sign-in test (headless)
    chromium
    # the format check of the sources
    clang-format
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

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq "${missing[@]}"
fi

# The published API descriptions that the tests' API conformance check reads
# (testing/apicheck/apis.txt): generated sources inside golang-google-api-dev. Only the package's
# .deb is fetched (installing it would pull in a large Go dependency chain) and only the listed
# files are extracted, into a cache that the build finds.
root=$(cd "$(dirname "$0")/.." && pwd)
api_cache=/var/cache/vantrel/golang-google-api
api_members=()
while read -r api _; do
    case "$api" in
        ''|'#'*) continue ;;
    esac
    file="usr/share/gocode/src/google.golang.org/api/$api/${api%%/*}-gen.go"
    if [ ! -f "$api_cache/$file" ]; then
        api_members+=("./$file")
    fi
done <"$root/testing/apicheck/apis.txt"
if [ ${#api_members[@]} -gt 0 ]; then
    echo "Extracting the API descriptions into $api_cache"
    download=$(mktemp -d)
    trap 'rm -rf "$download"' EXIT
    fetch() { (cd "$download" && $sudo apt-get download -qq -o APT::Sandbox::User=root golang-google-api-dev); }
    if ! fetch; then
        $sudo apt-get update -qq
        fetch
    fi
    $sudo mkdir -p "$api_cache"
    dpkg-deb --fsys-tarfile "$download"/golang-google-api-dev_*.deb | $sudo tar -x -C "$api_cache" "${api_members[@]}"
fi
