#!/usr/bin/env bash
# Runs the libFuzzer target for the SASL plug-in's parsers (packet decoder, address and user-name
# parsers, vector concatenation) for the given number of seconds, from a few seeds. The target is
# vantrel-fuzz-saslplugin of a clang build (VANTREL_BUILD_FUZZERS, on where clang has libFuzzer):
#
#   cmake -S . -B build/clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
#   cmake --build build/clang --target vantrel-fuzz-saslplugin
#   tools/fuzz/run_saslplugin_fuzz.sh build/clang/tools/fuzz/vantrel-fuzz-saslplugin 60
#
# Usage: run_saslplugin_fuzz.sh <fuzz target> [seconds (default 60)] [more libFuzzer options...]
# Exits non-zero when an input crashes the target, leaks, trips a sanitizer or runs past the
# per-input time limit; the input is kept in the artifacts folder.
# Environment: VANTREL_FUZZ_DIR (default: the target's folder/saslplugin-fuzz), the corpus and
# artifacts.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 <fuzz target> [seconds] [libFuzzer options...]" >&2
    exit 2
fi
program=$1
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
out=${VANTREL_FUZZ_DIR:-"$(dirname "$program")/saslplugin-fuzz"}

mkdir -p "$out/corpus" "$out/artifacts"
# A few seeds: one per routine.
seed() { printf "$2" >"$out/corpus/$1"; }
[ -e "$out/corpus/decode" ] || seed decode '\x00\x00\x40\x07\x00\x00\x00\x03abc\x04\x00\x00\x00\x01'
[ -e "$out/corpus/ipv4" ] || seed ipv4 '\x01\x80127.0.0.1;25'
[ -e "$out/corpus/mapped" ] || seed mapped '\x01\x10::ffff:10.1.2.3;143'
[ -e "$out/corpus/user" ] || seed user '\x02jane@example.org\x00realm'
[ -e "$out/corpus/iovec" ] || seed iovec '\x03\x03abc\x02de'

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$program" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/artifacts/" \
    "$@" "$out/corpus"
