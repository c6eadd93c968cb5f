/* libFuzzer target for the input parsers of the SASL plug-in's shared routines: the packet
 * decoder (fed in chunks of varying size), the address parser, the user-name parser and the
 * vector concatenation. Built by the clang build (VANTREL_BUILD_FUZZERS), run by
 * run_saslplugin_fuzz.sh.
 *
 * The first input byte picks the routine; the rest is its input.
 */
#include "plugin_common.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Exposes the SASL plug-in's shared parsing routines to fuzzer input through a sasl_utils_t table
   whose allocators wrap the C library and whose error, log and callback hooks discard or refuse
   everything. LLVMFuzzerTestOneInput fills that table once and hands the remaining bytes to one of
   four harnesses. Each harness shapes its routine's input from those bytes and aborts when a
   result breaks an expected property, so that libFuzzer records the input as a crash. The decode
   harness passes echo_packet to the decoder to handle each packet. */
static void *fuzz_malloc(size_t n)
{
    return malloc(n);
}
static void *fuzz_calloc(size_t n, size_t m)
{
    return calloc(n, m);
}
static void *fuzz_realloc(void *p, size_t n)
{
    return realloc(p, n);
}
static void fuzz_free(void *p)
{
    free(p);
}
static void fuzz_erase(char *buf, unsigned len)
{
    memset(buf, 0, len);
}

static void fuzz_report(sasl_conn_t *conn, unsigned flags, const char *fmt, ...)
{
    (void)conn;
    (void)flags;
    char text[512];
    va_list args;
    va_start(args, fmt);
    /* The message is still formatted, so format strings passed by the routines are exercised, and
       then discarded. */
    vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
}

static void fuzz_log(sasl_conn_t *conn, int level, const char *fmt, ...)
{
    (void)conn;
    (void)level;
    char text[512];
    va_list args;
    va_start(args, fmt);
    vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
}

static int fuzz_getcallback(sasl_conn_t *conn, unsigned long id, sasl_callback_ft *proc,
                            void **context)
{
    (void)conn;
    (void)id;
    *proc = NULL;
    *context = NULL;
    /* Always refuses, so any routine that asks for a callback sees none configured. */
    return SASL_FAIL;
}

static sasl_utils_t fuzz_utils;

static void setup_utils(void)
{
    /* The static table starts zeroed, so a set malloc pointer means an earlier call already filled
       it. */
    if (fuzz_utils.malloc)
        return;
    fuzz_utils.version = SASL_UTILS_VERSION;
    fuzz_utils.malloc = fuzz_malloc;
    fuzz_utils.calloc = fuzz_calloc;
    fuzz_utils.realloc = fuzz_realloc;
    fuzz_utils.free = fuzz_free;
    fuzz_utils.erasebuffer = fuzz_erase;
    fuzz_utils.seterror = fuzz_report;
    fuzz_utils.log = fuzz_log;
    fuzz_utils.getcallback = fuzz_getcallback;
}

/* Hands the packet back unchanged; a packet starting with 0xFF fails, one starting with 0xFE
 * decodes to nothing. */
static int echo_packet(void *context, const char *input, unsigned inputlen, const char **output,
                       unsigned *outputlen)
{
    (void)context;
    if (inputlen > 0 && (unsigned char)input[0] == 0xFF)
        return SASL_BADPROT;
    if (inputlen > 0 && (unsigned char)input[0] == 0xFE) {
        *output = NULL;
        *outputlen = 0;
        return SASL_OK;
    }
    *output = input;
    *outputlen = inputlen;
    return SASL_OK;
}

static void fuzz_decode(const uint8_t *data, size_t size)
{
    if (size < 2)
        return;
    /* Two big-endian bytes reduced below 4096; for example, 0x12 0x34 gives 4660 % 4096 = 564. */
    const unsigned max_packet = ((unsigned)data[0] << 8 | data[1]) % 4096;
    data += 2;
    size -= 2;

    packet_decoder decoder;
    _plug_decode_init(&decoder, &fuzz_utils, max_packet);
    char *output = NULL;
    unsigned output_size = 0;
    size_t pos = 0;
    while (pos < size) {
        /* Each chunk: one byte giving its length (1..64), then that many bytes. */
        size_t chunk = (size_t)(data[pos++] % 64) + 1;
        if (chunk > size - pos)
            chunk = size - pos;
        unsigned output_len = 0;
        const int ret = _plug_decode(&decoder, (const char *)data + pos, (unsigned)chunk, &output,
                                     &output_size, &output_len, echo_packet, NULL);
        if (ret == SASL_OK && output_len > 0) {
            /* Decoded output must be NUL-terminated inside the buffer the decoder reports it
               allocated. */
            if (output_len >= output_size || output[output_len] != '\0')
                abort();
        }
        /* Checks the decoder's own bookkeeping after every chunk: size_missing never above 4 and
           packet_fill never above the configured max_packet. */
        if (decoder.size_missing > 4 || decoder.packet_fill > decoder.max_packet)
            abort();
        pos += chunk;
    }
    _plug_decode_free(&decoder);
    _plug_decode_free(&decoder);
    free(output);
}

static char *as_text(const uint8_t *data, size_t size)
{
    char *text = malloc(size + 1);
    memcpy(text, data, size);
    text[size] = '\0';
    return text;
}

static void fuzz_address(const uint8_t *data, size_t size)
{
    if (size < 1)
        return;
    /* The modulus lets room range from zero up to the full struct size, so undersized destination
       buffers are tried too. */
    const socklen_t room = (socklen_t)(data[0] % (sizeof(struct sockaddr_storage) + 1));
    char *text = as_text(data + 1, size - 1);
    struct sockaddr_storage out;
    _plug_ipfromstring(&fuzz_utils, text, (struct sockaddr *)&out, room);
    free(text);
}

static void fuzz_user(const uint8_t *data, size_t size)
{
    /* The name, then after a NUL the default realm. */
    char *text = as_text(data, size);
    const size_t namelen = strlen(text);
    /* Without an embedded NUL the whole input is the name and no default realm is passed. */
    const char *user_realm = namelen < size ? text + namelen + 1 : NULL;
    char *user = NULL;
    char *realm = NULL;
    if (_plug_parseuser(&fuzz_utils, &user, &realm, user_realm, "server.example", text) == SASL_OK) {
        /* A successful parse must set both outputs. The joined name must then be exactly the user,
           one separator and the realm. */
        if (!user || !realm)
            abort();
        char *full = NULL;
        if (_plug_make_fulluser(&fuzz_utils, &full, user, realm) == SASL_OK) {
            if (strlen(full) != strlen(user) + 1 + strlen(realm))
                abort();
            _plug_free_string(&fuzz_utils, &full);
        }
        _plug_free_string(&fuzz_utils, &user);
        _plug_free_string(&fuzz_utils, &realm);
    }
    free(text);
}

static void fuzz_iovec(const uint8_t *data, size_t size)
{
    struct iovec vec[16];
    unsigned count = 0;
    size_t pos = 0;
    while (pos < size && count < 16) {
        /* Each vector takes a length byte (0..31), clamped to the bytes left, with at most 16
           vectors; zero-length vectors are allowed. */
        size_t len = data[pos++] % 32;
        if (len > size - pos)
            len = size - pos;
        vec[count].iov_base = (void *)(data + pos);
        vec[count].iov_len = len;
        ++count;
        pos += len;
    }
    iovec_buffer *out = NULL;
    /* The second round reuses the buffer from the first with half as many vectors (for example, 5
       becomes 2). */
    for (int round = 0; round < 2; ++round) {
        if (_plug_iovec_to_buf(&fuzz_utils, vec, count, &out) == SASL_OK) {
            size_t at = 0;
            for (unsigned i = 0; i < count; ++i) {
                /* The output must be the vectors concatenated in order, with a total length equal
                   to the sum of their lengths. */
                if (memcmp(out->data + at, vec[i].iov_base, vec[i].iov_len) != 0)
                    abort();
                at += vec[i].iov_len;
            }
            if (at != out->length)
                abort();
        }
        count /= 2;
    }
    if (out)
        free(out->data);
    free(out);
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setup_utils();
    if (size < 1)
        return 0;
    /* The selector byte modulo 4 picks the harness, so values 3, 7, 11 and so on all reach the
       vector test. */
    switch (data[0] % 4) {
    case 0:
        fuzz_decode(data + 1, size - 1);
        break;
    case 1:
        fuzz_address(data + 1, size - 1);
        break;
    case 2:
        fuzz_user(data + 1, size - 1);
        break;
    default:
        fuzz_iovec(data + 1, size - 1);
        break;
    }
    return 0;
}
