#!/usr/bin/env bash
# Runs the example program against the demo service: starts the service on a free loopback port,
# reads the address it listens on, runs the example against it and stops the service again.
# Exits with the example's exit code.
#
#   examples/run-demo.sh <build directory>
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 <build directory>" >&2
    exit 2
fi
build=$1
service="$build/examples/demo-service/vantrel-demo-service"
example="$build/examples/example/vantrel-example"

if [ ! -x "$service" ]; then
    echo "$0: the demo service is not built: $service" >&2
    exit 1
fi
if [ ! -x "$example" ]; then
    echo "The example program is not built yet: nothing to run."
    exit 0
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

set +e
"$example" --service "$url" --ca "$ca" --token demo-access-token
status=$?
set -e
exit "$status"
