#!/usr/bin/env bash
# saslpluginviewer lists our XOAUTH2 client mechanism with its flags.
# Usage: viewer_test.sh <saslpluginviewer> <directory holding only libmossfenxoauth2.so>
set -euo pipefail
viewer=$1
dir=$2

output=$(SASL_PATH="$dir" "$viewer" -c -m XOAUTH2 -p "$dir" 2>&1) || {
    echo "saslpluginviewer failed:"; echo "$output"; exit 1
}
echo "$output"

# The plug-in's block: its header line and the three lines after it.
block=$(printf '%s\n' "$output" | grep -A3 '^Plugin "mossfenxoauth2"' | tr -d '\t')
expected='Plugin "mossfenxoauth2" [loaded], API version: 4
SASL mechanism: XOAUTH2, best SSF: 0
security flags: NO_ANONYMOUS|PASS_CREDENTIALS
features: WANT_CLIENT_FIRST|PROXY_AUTHENTICATION'
if [ "$block" != "$expected" ]; then
    echo "unexpected listing of the module; expected:"
    echo "$expected"
    exit 1
fi
printf '%s\n' "$output" | grep -q '^Available SASL (client side) mechanisms matching your criteria are:' || exit 1
printf '%s\n' "$output" | grep -A1 '^Available SASL (client side)' | tail -1 | grep -qw XOAUTH2 || {
    echo "XOAUTH2 is not among the available client mechanisms"; exit 1
}
echo "ok"
