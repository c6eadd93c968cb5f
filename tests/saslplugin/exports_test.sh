#!/usr/bin/env bash
# The module exports its entry points and the shared _plug_ routines, and nothing else.
# Usage: exports_test.sh <nm> <module>
set -euo pipefail
nm=$1
module=$2

expected="_plug_buf_alloc
_plug_challenge_prompt
_plug_decode
_plug_decode_free
_plug_decode_init
_plug_find_prompt
_plug_free_secret
_plug_free_string
_plug_get_error_message
_plug_get_password
_plug_get_realm
_plug_get_simple
_plug_iovec_to_buf
_plug_ipfromstring
_plug_make_fulluser
_plug_make_prompts
_plug_parseuser
_plug_snprintf_os_info
_plug_strdup
sasl_client_plug_init
xoauth2_client_plug_init"

# Linker-made markers are not ours.
actual=$("$nm" -D --defined-only "$module" | awk '{print $NF}' \
    | grep -Ev '^(_init|_fini|_edata|_end|__bss_start)$' | LC_ALL=C sort)
if [ "$actual" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
    echo "exported symbols differ:"
    diff <(printf '%s\n' "$expected" | LC_ALL=C sort) <(printf '%s\n' "$actual") || true
    exit 1
fi
echo ok
