#!/usr/bin/env bash
# Runs a command against a throw-away secret store: a private D-Bus session bus, a temporary HOME
# and XDG directories, and gnome-keyring-daemon (secrets only) with its login keyring unlocked by
# a test password. The command's exit code is the script's; everything is removed afterwards.
#
#   with-keyring.sh <command> [arguments...]
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 <command> [arguments...]" >&2
    exit 2
fi

if [ -z "${VANTREL_KEYRING_INNER:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "with-keyring: dbus-run-session not found" >&2; exit 1; }
    command -v gnome-keyring-daemon >/dev/null || { echo "with-keyring: gnome-keyring-daemon not found" >&2; exit 1; }
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-keyring.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/cache"
    mkdir -m 700 "$scratch/runtime"
    # The bus must not start a second keyring through service activation before ours is up, and
    # must not find the desktop's own session; env -u drops the outer bus address.
    status=0
    env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
        XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" VANTREL_KEYRING_INNER=1 \
        dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi

# Inside the private session.
password=${VANTREL_KEYRING_PASSWORD:-vantrel-test}
printf '%s' "$password" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
daemon=$!

cleanup() {
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
}
trap cleanup EXIT

has_owner() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true
}
for _ in $(seq 100); do
    has_owner && break
    if ! kill -0 "$daemon" 2>/dev/null; then
        echo "with-keyring: gnome-keyring-daemon exited before it was ready" >&2
        exit 1
    fi
    sleep 0.05
done
if ! has_owner; then
    echo "with-keyring: org.freedesktop.secrets did not appear on the bus" >&2
    exit 1
fi

export VANTREL_KEYRING_DAEMON_PID=$daemon
status=0
"$@" || status=$?
exit "$status"
