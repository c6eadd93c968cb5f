/* Routines shared by SASL mechanism plug-ins: values from the host (callbacks or prompt lists),
 * prompt lists, growing buffers, texts and secrets, user@realm names, address texts and a decoder
 * for streams of length-prefixed packets.
 *
 * Memory comes only from the utility table's malloc/realloc and goes back through its free;
 * errors are reported through its seterror. Every routine works only on the records passed in.
 */
#ifndef MOSSFEN_PLUGIN_COMMON_H
#define MOSSFEN_PLUGIN_COMMON_H

#include <sys/socket.h>
#include <sys/uio.h>

#include <sasl/sasl.h>
#include <sasl/saslplug.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(MOSSFEN_BUILDING_PLUGIN)
#define MOSSFEN_EXPORT __attribute__((visibility("default")))
#else
#define MOSSFEN_EXPORT
#endif

/* Growing output buffer of _plug_iovec_to_buf, allocated by that routine on first use. */
typedef struct iovec_buffer {
    char *data;         /* the concatenated bytes */
    unsigned length;    /* bytes of the last concatenation */
    unsigned allocated; /* allocated size of data */
} iovec_buffer;

/* State of _plug_decode, owned by the caller; set up with _plug_decode_init. */
typedef struct packet_decoder {
    const sasl_utils_t *utils;
    unsigned size_missing;       /* length bytes of the next packet still to come; 4 when idle */
    unsigned char size_bytes[4]; /* the big-endian length prefix as received */
    unsigned packet_size;        /* length of the current packet */
    char *packet;                /* one packet buffer of max_packet bytes, allocated on first need */
    unsigned packet_fill;        /* bytes of the current packet received so far */
    unsigned max_packet;         /* the largest packet accepted */
} packet_decoder;

/* Decodes one complete packet; *output stays the routine's own memory. */
typedef int plug_decode_packet_t(void *context, const char *input, unsigned inputlen,
                                 const char **output, unsigned *outputlen);

/* Parses "host;port" (numeric host, IPv4 or IPv6; an IPv4-mapped IPv6 address becomes IPv4).
 * SASL_BUFOVER when outlen is too small for the address. */
MOSSFEN_EXPORT int _plug_ipfromstring(const sasl_utils_t *utils, const char *addr,
                                      struct sockaddr *out, socklen_t outlen);
/* Concatenates the vectors into (*output)->data, allocating *output on first use. */
MOSSFEN_EXPORT int _plug_iovec_to_buf(const sasl_utils_t *utils, const struct iovec *vec,
                                      unsigned numiov, iovec_buffer **output);
/* Makes *rwbuf at least newlen bytes: the first allocation is exact, growth doubles *curlen.
 * Contents are kept. On failure *rwbuf is NULL and *curlen 0 (the old block is erased and freed). */
MOSSFEN_EXPORT int _plug_buf_alloc(const sasl_utils_t *utils, char **rwbuf, unsigned *curlen,
                                   unsigned newlen);
/* Copies in into a new allocation; *outlen (optional) receives its length. */
MOSSFEN_EXPORT int _plug_strdup(const sasl_utils_t *utils, const char *in, char **out, int *outlen);
/* Erases, frees and clears *str. */
MOSSFEN_EXPORT void _plug_free_string(const sasl_utils_t *utils, char **str);
/* Erases, frees and clears *secret. */
MOSSFEN_EXPORT void _plug_free_secret(const sasl_utils_t *utils, sasl_secret_t **secret);
/* The first entry of *promptlist with the given id, or NULL. */
MOSSFEN_EXPORT sasl_interact_t *_plug_find_prompt(sasl_interact_t **promptlist, unsigned int id);
/* Gets a text value from the prompt list or the host's simple callback. Returns SASL_INTERACT when
 * the host wants to be prompted. An optional value may come back as SASL_OK with *result NULL. */
MOSSFEN_EXPORT int _plug_get_simple(const sasl_utils_t *utils, unsigned int id, int required,
                                    const char **result, sasl_interact_t **prompt_need);
/* Gets the SASL_CB_PASS secret; *iscopy is 1 when *secret is a new copy the caller must free with
 * _plug_free_secret. */
MOSSFEN_EXPORT int _plug_get_password(const sasl_utils_t *utils, sasl_secret_t **secret,
                                      unsigned int *iscopy, sasl_interact_t **prompt_need);
/* Gets the answer to a challenge through the host's challenge-prompt callback. */
MOSSFEN_EXPORT int _plug_challenge_prompt(const sasl_utils_t *utils, unsigned int id,
                                          const char *challenge, const char *promptstr,
                                          const char **result, sasl_interact_t **prompt_need);
/* Gets the realm through the host's realm callback. */
MOSSFEN_EXPORT int _plug_get_realm(const sasl_utils_t *utils, const char **availrealms,
                                   const char **realm, sasl_interact_t **prompt_need);
/* Builds a prompt list in *prompts_res for the prompt texts that are not NULL, in the order user,
 * authentication name, password, echo prompt, realm, followed by the end entry. The list is
 * allocated with the utility table's malloc; the caller frees it with its free. */
MOSSFEN_EXPORT int _plug_make_prompts(const sasl_utils_t *utils, sasl_interact_t **prompts_res,
                                      const char *user_prompt, const char *user_def,
                                      const char *auth_prompt, const char *auth_def,
                                      const char *pass_prompt, const char *pass_def,
                                      const char *echo_chal, const char *echo_prompt,
                                      const char *echo_def, const char *realm_chal,
                                      const char *realm_prompt, const char *realm_def);
/* Clears the decoder, accepting packets of up to max_packet bytes. */
MOSSFEN_EXPORT void _plug_decode_init(packet_decoder *text, const sasl_utils_t *utils,
                                      unsigned max_packet);
/* Splits input into 4-byte big-endian length-prefixed packets (which may span calls), decodes each
 * complete one with decode_pkt and appends the results to *output (NUL-terminated, grown as
 * _plug_buf_alloc does). *outputlen counts the bytes produced by this call. */
MOSSFEN_EXPORT int _plug_decode(packet_decoder *text, const char *input, unsigned inputlen,
                                char **output, unsigned *outputsize, unsigned *outputlen,
                                plug_decode_packet_t *decode_pkt, void *context);
/* Frees the packet buffer; the decoder may be freed again or reused afterwards. */
MOSSFEN_EXPORT void _plug_decode_free(packet_decoder *text);
/* Splits input at its first '@' into *user and *realm (new allocations); without '@' the realm is
 * user_realm when not empty, else serverFQDN. */
MOSSFEN_EXPORT int _plug_parseuser(const sasl_utils_t *utils, char **user, char **realm,
                                   const char *user_realm, const char *serverFQDN,
                                   const char *input);
/* Builds "user@realm" in a new allocation. */
MOSSFEN_EXPORT int _plug_make_fulluser(const sasl_utils_t *utils, char **fulluser,
                                       const char *useronly, const char *realm);
/* The system's text for an error number in a new allocation, or NULL. */
MOSSFEN_EXPORT char *_plug_get_error_message(const sasl_utils_t *utils, int error);
/* Writes "<system name> <release>" of the running system, cut to osbuf_len. */
MOSSFEN_EXPORT void _plug_snprintf_os_info(char *osbuf, int osbuf_len);

#ifdef __cplusplus
}
#endif

#endif /* MOSSFEN_PLUGIN_COMMON_H */
