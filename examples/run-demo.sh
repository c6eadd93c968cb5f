#!/usr/bin/env bash
# Runs the example program against the demo service: starts the service on a free loopback port,
# reads the address it listens on, runs the example twice against it (the first run signs the demo
# account in, the second finds it in the secret store) and stops the service again. Exits non-zero
# when either run fails.
#
# The account is kept in the desktop's secret store. Where there is none (no session bus, or no
# Secret Service on it), or with --private-keyring, everything runs inside a private D-Bus session
# with a throw-away keyring (testing/with-keyring.sh, as the tests do).
#
#   examples/run-demo.sh [--private-keyring] <build directory> [example options...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
private=0
if [ "${1:-}" = "--private-keyring" ]; then
    private=1
    shift
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 [--private-keyring] <build directory> [example options...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
service="$build/examples/demo-service/vantrel-demo-service"
example="$build/examples/example/vantrel-example"

for program in "$service" "$example"; do
    if [ ! -x "$program" ]; then
        echo "$0: not built: $program" >&2
        exit 1
    fi
done

secret_service_reachable() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 1
    command -v dbus-send >/dev/null || return 1
    local call
    for call in NameHasOwner ListActivatableNames; do
        local args=()
        [ "$call" = NameHasOwner ] && args=(string:org.freedesktop.secrets)
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            "org.freedesktop.DBus.$call" "${args[@]}" 2>/dev/null |
            grep -qE 'boolean true|"org\.freedesktop\.secrets"'; then
            return 0
        fi
    done
    return 1
}

if [ -z "${VANTREL_DEMO_IN_PRIVATE_KEYRING:-}" ] && { [ "$private" = 1 ] || ! secret_service_reachable; }; then
    [ "$private" = 1 ] || echo "No desktop secret store reachable: using a throw-away keyring in a private D-Bus session."
    export VANTREL_DEMO_IN_PRIVATE_KEYRING=1
    exec "$root/testing/with-keyring.sh" bash "$0" "$build" "$@"
fi

workdir=$(mktemp -d)
service_pid=""
cleanup() {
    if [ -n "$service_pid" ]; then
        kill -TERM "$service_pid" 2>/dev/null || true
        wait "$service_pid" 2>/dev/null || true
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$service" >"$workdir/service.out" &
service_pid=$!

# The service prints one line once it listens.
pattern='^listening on (https://127\.0\.0\.1:[0-9]+)/ ca=(.+)$'
line=""
for _ in $(seq 1 300); do
    # read succeeds only on a complete line
    if IFS= read -r line <"$workdir/service.out" && [[ $line =~ $pattern ]]; then
        break
    fi
    if ! kill -0 "$service_pid" 2>/dev/null; then
        wait "$service_pid" || true
        service_pid=""
        echo "$0: the demo service ended before it listened" >&2
        exit 1
    fi
    line=""
    sleep 0.1
done
if [[ ! $line =~ $pattern ]]; then
    echo "$0: the demo service did not report its address" >&2
    exit 1
fi
url=${BASH_REMATCH[1]}
ca=${BASH_REMATCH[2]}
echo "Demo service listening on $url"

run_example() {
    "$example" --service "$url" --ca "$ca" "$@"
}

if [ -z "${VANTREL_DEMO_IN_PRIVATE_KEYRING:-}" ]; then
    # The desktop's store may hold the demo account from an earlier run, with tokens that this
    # service never issued: start afresh, and leave nothing behind.
    run_example --forget "$@" >/dev/null
    trap 'run_example --forget "$@" >/dev/null || true; cleanup' EXIT
fi

for run in 1 2; do
    echo
    echo "== Run $run"
    set +e
    run_example "$@" | tee "$workdir/run$run.out"
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -ne 0 ]; then
        echo "$0: run $run of the example failed (exit code $status)" >&2
        exit "$status"
    fi
done

if ! grep -q '^Signed in through the browser' "$workdir/run1.out"; then
    echo "$0: the first run did not sign in" >&2
    exit 1
fi
if ! grep -q '^Found the stored account' "$workdir/run2.out"; then
    echo "$0: the second run did not find the stored account" >&2
    exit 1
fi
for run in 1 2; do
    if ! grep -q '^Contacts: 4$' "$workdir/run$run.out" || ! grep -q '^Contact:  Ada Lovelace <ada@example.com>' "$workdir/run$run.out" \
        || ! grep -q '^Groups:   3$' "$workdir/run$run.out" || ! grep -q '^Group:    Family (2 members)$' "$workdir/run$run.out"; then
        echo "$0: run $run did not list the demo account's contacts and groups" >&2
        exit 1
    fi
    if ! grep -q '^Task list: Home' "$workdir/run$run.out"; then
        echo "$0: run $run did not list the demo account's task lists" >&2
        exit 1
    fi
    if ! grep -q '^Post: ' "$workdir/run$run.out"; then
        echo "$0: run $run listed no blog posts" >&2
        exit 1
    fi
    if ! grep -q '^Calendar: primary, 7 events' "$workdir/run$run.out"; then
        echo "$0: run $run did not list the demo calendar's events" >&2
        exit 1
    fi
done
if ! grep -q '^Drive: My Drive$' "$workdir/run1.out" || ! grep -q '^Drive: search ' "$workdir/run1.out"; then
    echo "$0: the first run did not list and search the demo Drive" >&2
    exit 1
fi
for run in 1 2; do
    if ! grep -q '^Drive: uploaded .* resumably: ' "$workdir/run$run.out" \
        || ! grep -q '^Drive: identical to the upload ' "$workdir/run$run.out" || ! grep -q '^Drive: deleted ' "$workdir/run$run.out"; then
        echo "$0: run $run did not upload, read back and delete a file on the demo Drive" >&2
        exit 1
    fi
done
