#!/usr/bin/env bash
# Builds the libFuzzer target for the SASL plug-in's parsers (packet decoder, address and user-name
# parsers, vector concatenation) with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs it for the given number of seconds. Needs clang and libclang-rt-14-dev (Debian). Not part of
# the test suite.
#
# Usage: tools/fuzz/run_saslplugin_fuzz.sh [seconds (default 60)] [more libFuzzer options...]
# Environment: VANTREL_FUZZ_DIR (default build/fuzz-saslplugin), CC (default clang).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
shift || true
out=${VANTREL_FUZZ_DIR:-"$root/build/fuzz-saslplugin"}
cc=${CC:-clang}

if ! command -v "$cc" >/dev/null; then
    echo "clang not found (install clang and libclang-rt-14-dev)" >&2
    exit 2
fi

mkdir -p "$out/corpus" "$out/artifacts"
"$cc" -g -O1 -std=gnu11 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I "$root/src/saslplugin" \
    "$root/tools/fuzz/saslplugin_fuzz.c" "$root/src/saslplugin/plugin_common.c" \
    -o "$out/saslplugin_fuzz"

# A few seeds: one per routine.
seed() { printf "$2" >"$out/corpus/$1"; }
[ -e "$out/corpus/decode" ] || seed decode '\x00\x00\x40\x07\x00\x00\x00\x03abc\x04\x00\x00\x00\x01'
[ -e "$out/corpus/ipv4" ] || seed ipv4 '\x01\x80127.0.0.1;25'
[ -e "$out/corpus/mapped" ] || seed mapped '\x01\x10::ffff:10.1.2.3;143'
[ -e "$out/corpus/user" ] || seed user '\x02jane@example.org\x00realm'
[ -e "$out/corpus/iovec" ] || seed iovec '\x03\x03abc\x02de'

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$out/saslplugin_fuzz" -max_total_time="$seconds" -artifact_prefix="$out/artifacts/" \
    "$@" "$out/corpus"
