/* Routines shared by SASL mechanism plug-ins; see plugin_common.h. */
#define _POSIX_C_SOURCE 200809L

#include "plugin_common.h"

#include <limits.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/utsname.h>

/* Path text that MEMERROR and PARAMERROR splice into their messages; __LINE__ expands where the
   macro is used, so each report names the calling line. */
#define COMMON_SOURCE "src/saslplugin/plugin_common"
#define MEMERROR(utils) \
    (utils)->seterror((utils)->conn, 0, "Out of Memory in " COMMON_SOURCE " near line %d", __LINE__)
#define PARAMERROR(utils) \
    (utils)->seterror((utils)->conn, 0, "Parameter Error in " COMMON_SOURCE " near line %d", __LINE__)

/* Longest host part of an address text. */
#define MAX_ADDRESS_HOST 1024

/* Overwrites len bytes at buf with the utility table's erasebuffer (zeroing them through a
 * volatile pointer when the table has none), so no secret stays behind in freed memory. */
static void erase_bytes(const sasl_utils_t *utils, void *buf, size_t len)
{
    /* A NULL buffer or zero length erases nothing, so callers may pass an empty text or a secret
       of length 0. */
    if (!buf || len == 0)
        return;
    /* erasebuffer takes an unsigned length, so blocks longer than UINT_MAX skip it and use the
       byte loop below. */
    if (utils && utils->erasebuffer && len <= UINT_MAX) {
        utils->erasebuffer((char *)buf, (unsigned)len);
        return;
    }
    /* Writing through a volatile pointer keeps the compiler from dropping stores to memory that is
       about to be freed. */
    volatile unsigned char *p = (volatile unsigned char *)buf;
    while (len--)
        *p++ = 0;
}

/* Reports through seterror only once utils is known; a NULL utils just returns SASL_BADPARAM, and
   every routine below follows the same rule. */
int _plug_buf_alloc(const sasl_utils_t *utils, char **rwbuf, unsigned *curlen, unsigned newlen)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!rwbuf || !curlen) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }

    /* A buffer that does not exist yet gets exactly newlen bytes; *curlen records that size for
       later growth. */
    if (!*rwbuf) {
        *rwbuf = utils->malloc(newlen);
        if (!*rwbuf) {
            *curlen = 0;
            MEMERROR(utils);
            return SASL_NOMEM;
        }
        *curlen = newlen;
        return SASL_OK;
    }
    /* Already large enough: nothing moves and the contents stay as they are. */
    if (*curlen >= newlen)
        return SASL_OK;

    /* Growth doubles from the current size, starting at 1 when a buffer exists with *curlen 0, so
       the loop cannot spin on 0. Example: *curlen 100 and newlen 300 give 200, then 400. */
    unsigned size = *curlen ? *curlen : 1;
    while (size < newlen) {
        /* Refuses before multiplying, so size never wraps past UINT_MAX and the loop always ends. */
        if (size > UINT_MAX / 2) {
            /* Doubling would wrap around: the buffer cannot grow that far. */
            PARAMERROR(utils);
            return SASL_BUFOVER;
        }
        size *= 2;
    }

    /* realloc keeps the old contents. On failure the old block is still valid, so it is erased,
       freed and cleared to honour the all-or-nothing promise to the caller. */
    char *grown = utils->realloc(*rwbuf, size);
    if (!grown) {
        erase_bytes(utils, *rwbuf, *curlen);
        utils->free(*rwbuf);
        *rwbuf = NULL;
        *curlen = 0;
        MEMERROR(utils);
        return SASL_NOMEM;
    }
    *rwbuf = grown;
    *curlen = size;
    return SASL_OK;
}

/* The result lives in a record the caller keeps across calls; its data buffer only grows, and
   length is rewritten by every call. */
int _plug_iovec_to_buf(const sasl_utils_t *utils, const struct iovec *vec, unsigned numiov,
                       iovec_buffer **output)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!vec || !output) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }

    /* The new record is zeroed so data is NULL and allocated 0, which makes _plug_buf_alloc do an
       exact first allocation. */
    if (!*output) {
        *output = utils->malloc(sizeof(iovec_buffer));
        if (!*output) {
            MEMERROR(utils);
            return SASL_NOMEM;
        }
        memset(*output, 0, sizeof(iovec_buffer));
    }
    iovec_buffer *out = *output;

    /* Sums all lengths before touching the buffer. The limit is UINT_MAX because length and
       allocated are unsigned; a total that would pass it is refused with length set to 0. */
    size_t total = 0;
    for (unsigned i = 0; i < numiov; ++i) {
        if (vec[i].iov_len > UINT_MAX - total) {
            PARAMERROR(utils);
            out->length = 0;
            return SASL_BUFOVER;
        }
        total += vec[i].iov_len;
    }

    /* Reuses the record's buffer; on failure length is 0, and after SASL_NOMEM data may already
       have been freed and set to NULL. */
    int ret = _plug_buf_alloc(utils, &out->data, &out->allocated, (unsigned)total);
    if (ret != SASL_OK) {
        out->length = 0;
        if (ret == SASL_NOMEM)
            MEMERROR(utils);
        return ret;
    }
    out->length = (unsigned)total;
    /* Clears the whole allocation, including any tail left over from an earlier, longer
       concatenation. */
    memset(out->data, 0, out->allocated);

    size_t pos = 0;
    /* Copies the vectors in order with no separators; zero-length vectors are skipped, so their
       iov_base is never read. */
    for (unsigned i = 0; i < numiov; ++i) {
        if (vec[i].iov_len) {
            memcpy(out->data + pos, vec[i].iov_base, vec[i].iov_len);
            pos += vec[i].iov_len;
        }
    }
    return SASL_OK;
}

/* On failure *out is NULL or untouched; *outlen is written only on success. */
int _plug_strdup(const sasl_utils_t *utils, const char *in, char **out, int *outlen)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!in || !out) {
        if (out)
            *out = NULL;
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    size_t len = strlen(in);
    /* The length is returned as an int, so a text longer than INT_MAX is refused only when the
       caller asks for the length. */
    if (outlen && len > INT_MAX) {
        *out = NULL;
        PARAMERROR(utils);
        return SASL_BUFOVER;
    }
    *out = utils->malloc(len + 1);
    if (!*out) {
        MEMERROR(utils);
        return SASL_NOMEM;
    }
    /* Copies the terminator too, so the copy is a complete C string of len characters. */
    memcpy(*out, in, len + 1);
    if (outlen)
        *outlen = (int)len;
    return SASL_OK;
}

void _plug_free_string(const sasl_utils_t *utils, char **str)
{
    if (!utils || !str || !*str)
        return;
    /* Erases the characters before the terminator, then frees and clears the caller's pointer, so
       a second call does nothing. */
    erase_bytes(utils, *str, strlen(*str));
    utils->free(*str);
    *str = NULL;
}

void _plug_free_secret(const sasl_utils_t *utils, sasl_secret_t **secret)
{
    if (!utils || !secret || !*secret)
        return;
    /* Erases exactly len data bytes of the secret before the record itself is freed. */
    erase_bytes(utils, (*secret)->data, (*secret)->len);
    utils->free(*secret);
    *secret = NULL;
}

sasl_interact_t *_plug_find_prompt(sasl_interact_t **promptlist, unsigned int id)
{
    if (!promptlist || !*promptlist)
        return NULL;
    /* The list must end with a SASL_CB_LIST_END entry; the walk stops there, and only the first
       entry with a matching id is returned. */
    for (sasl_interact_t *prompt = *promptlist; prompt->id != SASL_CB_LIST_END; ++prompt) {
        if (prompt->id == id)
            return prompt;
    }
    return NULL;
}

/* Looks for the id in the prompt list. Returns 0 when there is no entry (the host is to be asked),
 * else 1 with *ret set: a missing result of a required value is reported under routine's name. */
static int answer_from_prompt(const sasl_utils_t *utils, unsigned int id, int required,
                              const char **result, sasl_interact_t **prompt_need,
                              const char *routine, int *ret)
{
    /* A prompt list filled in by the host after an earlier SASL_INTERACT answers first, before any
       callback is asked. */
    sasl_interact_t *prompt = _plug_find_prompt(prompt_need, id);
    if (!prompt)
        return 0;
    /* An optional value whose prompt has no result comes back as SASL_OK with *result NULL. */
    if (required && !prompt->result) {
        utils->seterror(utils->conn, 0, "Unexpectedly missing a prompt result in %s", routine);
        *ret = SASL_BADPARAM;
        return 1;
    }
    *result = (const char *)prompt->result;
    *ret = SASL_OK;
    return 1;
}

/* Asks the utility table for the host's callback. Returns 0 with *proc set when the callback is to
 * be called, else 1 with the result in *ret. */
static int lookup_callback(const sasl_utils_t *utils, unsigned int id, int required,
                           sasl_callback_ft *proc, void **context, int *ret)
{
    *proc = NULL;
    *context = NULL;
    /* The host's getcallback fills proc and context for this id. */
    int code = utils->getcallback(utils->conn, id, proc, context);
    /* An optional value with no callback registered (SASL_FAIL) is not an error; the caller
       returns SASL_OK with its result left NULL. */
    if (!required && code == SASL_FAIL) {
        *ret = SASL_OK;
        return 1;
    }
    /* Any other code from the lookup, SASL_INTERACT among them, goes back to the caller unchanged. */
    if (code != SASL_OK) {
        *ret = code;
        return 1;
    }
    if (!*proc) {
        /* A required value with no one to ask for it is no success. */
        if (required) {
            PARAMERROR(utils);
            *ret = SASL_BADPARAM;
        } else {
            *ret = SASL_OK;
        }
        return 1;
    }
    return 0;
}

/* The result of a host callback that was to fill *result. */
static int checked_answer(const sasl_utils_t *utils, int required, int code, const char **result)
{
    /* A failing callback may have written *result, so it is cleared before its code is returned. */
    if (code != SASL_OK) {
        *result = NULL;
        return code;
    }
    /* A callback that succeeds without giving a required value counts as a parameter error. */
    if (required && !*result) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    return SASL_OK;
}

int _plug_get_simple(const sasl_utils_t *utils, unsigned int id, int required,
                     const char **result, sasl_interact_t **prompt_need)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!result) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    *result = NULL;

    int ret;
    /* Order: prompt list first, then the host callback; *result was cleared above, so every early
       return leaves it NULL or answered. */
    if (answer_from_prompt(utils, id, required, result, prompt_need, "_plug_get_simple", &ret))
        return ret;

    sasl_callback_ft proc;
    void *context;
    if (lookup_callback(utils, id, required, &proc, &context, &ret))
        return ret;
    /* Converts through void (*)(void) to reach the callback's real type; the length pointer is
       NULL because only the text is wanted. */
    sasl_getsimple_t *getsimple = (sasl_getsimple_t *)(void (*)(void))proc;
    return checked_answer(utils, required, getsimple(context, (int)id, result, NULL), result);
}

int _plug_get_password(const sasl_utils_t *utils, sasl_secret_t **secret, unsigned int *iscopy,
                       sasl_interact_t **prompt_need)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!secret || !iscopy) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    *secret = NULL;
    *iscopy = 0;

    /* A prompt answer is copied, because the prompt list belongs to the host and may be freed
       before the caller is done with the secret. */
    sasl_interact_t *prompt = _plug_find_prompt(prompt_need, SASL_CB_PASS);
    if (prompt) {
        if (!prompt->result) {
            utils->seterror(utils->conn, 0,
                            "Unexpectedly missing a prompt result in _plug_get_password");
            return SASL_BADPARAM;
        }
        *secret = utils->malloc(sizeof(sasl_secret_t) + prompt->len);
        if (!*secret) {
            MEMERROR(utils);
            return SASL_NOMEM;
        }
        (*secret)->len = prompt->len;
        memcpy((*secret)->data, prompt->result, prompt->len);
        (*secret)->data[prompt->len] = '\0';
        *iscopy = 1;
        return SASL_OK;
    }

    sasl_callback_ft proc;
    void *context;
    int ret;
    /* The password is always required, so a missing callback gives SASL_BADPARAM rather than
       SASL_OK. */
    if (lookup_callback(utils, SASL_CB_PASS, 1, &proc, &context, &ret))
        return ret;
    sasl_getsecret_t *getsecret = (sasl_getsecret_t *)(void (*)(void))proc;
    /* A secret from the callback stays the host's memory, so *iscopy remains 0 and the caller must
       not free it. */
    ret = getsecret(utils->conn, context, SASL_CB_PASS, secret);
    if (ret != SASL_OK) {
        *secret = NULL;
        return ret;
    }
    if (!*secret) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    return SASL_OK;
}

int _plug_challenge_prompt(const sasl_utils_t *utils, unsigned int id, const char *challenge,
                           const char *promptstr, const char **result,
                           sasl_interact_t **prompt_need)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!result) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    *result = NULL;

    int ret;
    /* Challenge answers are always required, so a prompt entry without a result is an error here. */
    if (answer_from_prompt(utils, id, 1, result, prompt_need, "_plug_challenge_prompt", &ret))
        return ret;

    sasl_callback_ft proc;
    void *context;
    if (lookup_callback(utils, id, 1, &proc, &context, &ret))
        return ret;
    sasl_chalprompt_t *chalprompt = (sasl_chalprompt_t *)(void (*)(void))proc;
    /* Passes no default answer and no length pointer; the answer comes back only through *result. */
    return checked_answer(utils, 1,
                          chalprompt(context, (int)id, challenge, promptstr, NULL, result, NULL),
                          result);
}

int _plug_get_realm(const sasl_utils_t *utils, const char **availrealms, const char **realm,
                    sasl_interact_t **prompt_need)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!realm) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    *realm = NULL;

    int ret;
    /* The realm is required: a prompt entry or callback that gives no realm ends in SASL_BADPARAM. */
    if (answer_from_prompt(utils, SASL_CB_GETREALM, 1, realm, prompt_need, "_plug_get_realm",
                           &ret))
        return ret;

    sasl_callback_ft proc;
    void *context;
    if (lookup_callback(utils, SASL_CB_GETREALM, 1, &proc, &context, &ret))
        return ret;
    sasl_getrealm_t *getrealm = (sasl_getrealm_t *)(void (*)(void))proc;
    /* availrealms goes to the host unchanged, and may be NULL. */
    return checked_answer(utils, 1, getrealm(context, SASL_CB_GETREALM, availrealms, realm), realm);
}

int _plug_make_prompts(const sasl_utils_t *utils, sasl_interact_t **prompts_res,
                       const char *user_prompt, const char *user_def,
                       const char *auth_prompt, const char *auth_def,
                       const char *pass_prompt, const char *pass_def,
                       const char *echo_chal, const char *echo_prompt, const char *echo_def,
                       const char *realm_chal, const char *realm_prompt, const char *realm_def)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!prompts_res) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }

    /* The row order of this table is the order of entries in the built list. */
    const struct {
        unsigned long id;
        const char *challenge;
        const char *prompt;
        const char *defresult;
    } wanted[] = {
        /* clang-format off */
        { SASL_CB_USER, "Authorization Name", user_prompt, user_def },
        { SASL_CB_AUTHNAME, "Authentication Name", auth_prompt, auth_def },
        { SASL_CB_PASS, "Password", pass_prompt, pass_def },
        { SASL_CB_ECHOPROMPT, echo_chal, echo_prompt, echo_def },
        { SASL_CB_GETREALM, realm_chal, realm_prompt, realm_def },
        /* clang-format on */
    };
    const size_t kinds = sizeof(wanted) / sizeof(wanted[0]);

    /* Only a non-NULL prompt text makes an entry; a default or challenge alone is ignored. */
    size_t count = 0;
    for (size_t i = 0; i < kinds; ++i)
        count += wanted[i].prompt != NULL;
    if (count == 0) {
        utils->seterror(utils->conn, 0, "make_prompts() called with no actual prompts");
        return SASL_FAIL;
    }

    /* One extra entry for the SASL_CB_LIST_END marker. Example: only user and password prompts
       give 3 entries. */
    const size_t bytes = sizeof(sasl_interact_t) * (count + 1);
    sasl_interact_t *prompts = utils->malloc(bytes);
    if (!prompts) {
        MEMERROR(utils);
        return SASL_NOMEM;
    }
    /* Zeroing leaves every result and len empty for the host to fill in. */
    memset(prompts, 0, bytes);
    *prompts_res = prompts;

    sasl_interact_t *entry = prompts;
    for (size_t i = 0; i < kinds; ++i) {
        if (!wanted[i].prompt)
            continue;
        entry->id = wanted[i].id;
        entry->challenge = wanted[i].challenge;
        entry->prompt = wanted[i].prompt;
        entry->defresult = wanted[i].defresult;
        ++entry;
    }
    /* The last slot is the end marker that _plug_find_prompt stops at. */
    entry->id = SASL_CB_LIST_END;
    return SASL_OK;
}

/* Back to "waiting for a length prefix": after a complete packet, a refused one or a free. */
static void decoder_idle(packet_decoder *text)
{
    /* Four length bytes are awaited next; the packet buffer itself is kept. */
    text->size_missing = 4;
    text->packet_size = 0;
    text->packet_fill = 0;
}

void _plug_decode_init(packet_decoder *text, const sasl_utils_t *utils, unsigned max_packet)
{
    if (!text)
        return;
    /* Zeroing clears packet, so the buffer is only allocated once a packet arrives. */
    memset(text, 0, sizeof(*text));
    text->utils = utils;
    text->max_packet = max_packet;
    text->size_missing = 4;
}

int _plug_decode(packet_decoder *text, const char *input, unsigned inputlen, char **output,
                 unsigned *outputsize, unsigned *outputlen, plug_decode_packet_t *decode_pkt,
                 void *context)
{
    if (!text || !text->utils)
        return SASL_BADPARAM;
    const sasl_utils_t *utils = text->utils;
    if (!outputlen || !decode_pkt) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    *outputlen = 0;
    /* NULL input yields no output and leaves any partial packet in place. */
    if (!input)
        return SASL_OK;

    /* Each pass either completes the length prefix or fills the current packet; both may stop
       partway and go on with the next call. */
    while (inputlen > 0) {
        if (text->size_missing > 0) {
            unsigned take = text->size_missing < inputlen ? text->size_missing : inputlen;
            /* The prefix may arrive split: after 3 bytes size_missing is 1 and the next byte goes
               to size_bytes[3]. */
            memcpy(text->size_bytes + (4 - text->size_missing), input, take);
            text->size_missing -= take;
            input += take;
            inputlen -= take;
            if (text->size_missing > 0)
                return SASL_OK;

            /* Assembles the big-endian prefix: bytes 00 00 01 00 give 256. */
            text->packet_size = ((unsigned)text->size_bytes[0] << 24)
                | ((unsigned)text->size_bytes[1] << 16) | ((unsigned)text->size_bytes[2] << 8)
                | (unsigned)text->size_bytes[3];
            /* A zero length is refused and the decoder returns to idle, so the next byte is read
               as a new prefix. */
            if (text->packet_size == 0) {
                decoder_idle(text);
                return SASL_FAIL;
            }
            if (text->packet_size > text->max_packet) {
                utils->log(NULL, SASL_LOG_ERR, "encoded packet size too big (%u > %u)",
                           text->packet_size, text->max_packet);
                decoder_idle(text);
                return SASL_FAIL;
            }
            /* One buffer of max_packet bytes serves every packet, which fits because packet_size
               was checked against max_packet above. */
            if (!text->packet) {
                text->packet = utils->malloc(text->max_packet);
                if (!text->packet) {
                    decoder_idle(text);
                    return SASL_NOMEM;
                }
            }
            text->packet_fill = 0;
            continue;
        }

        /* Bytes still needed to complete the current packet. */
        unsigned rest = text->packet_size - text->packet_fill;
        /* Too little input: store it and wait for more, with packet_fill recording how far the
           packet got. */
        if (inputlen < rest) {
            memcpy(text->packet + text->packet_fill, input, inputlen);
            text->packet_fill += inputlen;
            return SASL_OK;
        }
        memcpy(text->packet + text->packet_fill, input, rest);
        input += rest;
        inputlen -= rest;
        /* The size is saved before decoder_idle resets it; going idle first leaves the decoder
           ready for the next prefix even if decode_pkt fails. */
        const unsigned packet_size = text->packet_size;
        decoder_idle(text);

        const char *decoded = NULL;
        unsigned decodedlen = 0;
        /* text->packet still holds the complete packet, since decoder_idle does not touch the
           buffer. */
        int ret = decode_pkt(context, text->packet, packet_size, &decoded, &decodedlen);
        if (ret != SASL_OK)
            return ret;
        /* Keeps *outputlen + decodedlen + 1 (the terminator) within UINT_MAX. */
        if (decodedlen > UINT_MAX - 1 - *outputlen) {
            PARAMERROR(utils);
            return SASL_BUFOVER;
        }
        /* *outputlen starts at 0 on each call, so output from earlier calls is overwritten from
           the start of *output. */
        ret = _plug_buf_alloc(utils, output, outputsize, *outputlen + decodedlen + 1);
        if (ret != SASL_OK)
            return ret;
        if (decodedlen)
            memcpy(*output + *outputlen, decoded, decodedlen);
        *outputlen += decodedlen;
        (*output)[*outputlen] = '\0';
    }
    return SASL_OK;
}

void _plug_decode_free(packet_decoder *text)
{
    if (!text)
        return;
    /* Frees only when there is a table to free through; the pointer is cleared in any case so a
       later decode allocates afresh. */
    if (text->packet && text->utils)
        text->utils->free(text->packet);
    text->packet = NULL;
    /* Returning to idle lets the same decoder be reused or freed again. */
    decoder_idle(text);
}

int _plug_parseuser(const sasl_utils_t *utils, char **user, char **realm, const char *user_realm,
                    const char *serverFQDN, const char *input)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!user || !realm || !serverFQDN || !input) {
        if (user)
            *user = NULL;
        if (realm)
            *realm = NULL;
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    *user = NULL;
    *realm = NULL;

    int ret;
    /* Splits at the first '@': "bob@example" gives user "bob" and realm "example", and everything
       after that '@', further '@' signs included, goes to the realm. */
    const char *at = strchr(input, '@');
    if (at) {
        ret = _plug_strdup(utils, at + 1, realm, NULL);
        if (ret == SASL_OK) {
            const size_t len = (size_t)(at - input);
            *user = utils->malloc(len + 1);
            if (*user) {
                memcpy(*user, input, len);
                (*user)[len] = '\0';
            } else {
                MEMERROR(utils);
                ret = SASL_NOMEM;
            }
        }
    } else {
        /* An empty user_realm counts as absent, so the realm falls back to serverFQDN. */
        const char *source = (user_realm && *user_realm) ? user_realm : serverFQDN;
        ret = _plug_strdup(utils, source, realm, NULL);
        if (ret == SASL_OK)
            ret = _plug_strdup(utils, input, user, NULL);
    }

    /* On any failure both outputs are freed and cleared, so the caller gets both names or neither. */
    if (ret != SASL_OK) {
        if (*user)
            utils->free(*user);
        if (*realm)
            utils->free(*realm);
        *user = NULL;
        *realm = NULL;
    }
    return ret;
}

int _plug_make_fulluser(const sasl_utils_t *utils, char **fulluser, const char *useronly,
                        const char *realm)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!fulluser || !useronly || !realm) {
        if (fulluser)
            *fulluser = NULL;
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    const size_t ulen = strlen(useronly);
    const size_t rlen = strlen(realm);
    *fulluser = utils->malloc(ulen + rlen + 2);
    if (!*fulluser) {
        MEMERROR(utils);
        return SASL_NOMEM;
    }
    memcpy(*fulluser, useronly, ulen);
    (*fulluser)[ulen] = '@';
    memcpy(*fulluser + ulen + 1, realm, rlen + 1);
    return SASL_OK;
}

char *_plug_get_error_message(const sasl_utils_t *utils, int error)
{
    if (!utils)
        return NULL;
    char text[1024];
    /* The feature macro at the top selects the POSIX strerror_r, which returns 0 on success and
       writes the text into the buffer. */
    if (strerror_r(error, text, sizeof(text)) != 0) {
        PARAMERROR(utils);
        return NULL;
    }
    char *copy = NULL;
    /* The text is copied into the utility table's memory, so the caller frees it with that table's
       free. */
    if (_plug_strdup(utils, text, &copy, NULL) != SASL_OK)
        return NULL;
    return copy;
}

void _plug_snprintf_os_info(char *osbuf, int osbuf_len)
{
    if (!osbuf || osbuf_len <= 0)
        return;
    struct utsname os;
    /* If uname fails, osbuf is left as an empty string. */
    if (uname(&os) < 0) {
        osbuf[0] = '\0';
        return;
    }
    /* snprintf cuts the text to osbuf_len - 1 characters and always terminates it. */
    snprintf(osbuf, (size_t)osbuf_len, "%s %s", os.sysname, os.release);
}

int _plug_ipfromstring(const sasl_utils_t *utils, const char *addr, struct sockaddr *out,
                       socklen_t outlen)
{
    if (!utils)
        return SASL_BADPARAM;
    if (!addr || !out) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }

    /* The first ';' separates host from port; without one the whole text is the host. */
    const char *separator = strchr(addr, ';');
    const size_t hostlen = separator ? (size_t)(separator - addr) : strlen(addr);
    /* Checked before copying into the fixed stack buffer below. */
    if (hostlen > MAX_ADDRESS_HOST) {
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }
    char host[MAX_ADDRESS_HOST + 1];
    memcpy(host, addr, hostlen);
    host[hostlen] = '\0';

    /* The port must be digits only; an empty port is passed as NULL so no port is set. */
    const char *port = separator ? separator + 1 : "";
    for (const char *p = port; *p; ++p) {
        if (*p < '0' || *p > '9') {
            PARAMERROR(utils);
            return SASL_BADPARAM;
        }
    }

    struct addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    /* AI_NUMERICHOST accepts address literals only, so no name lookup happens; AI_PASSIVE lets a
       NULL host mean the wildcard address. */
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
    struct addrinfo *found = NULL;
    if (getaddrinfo(host, *port ? port : NULL, &hints, &found) != 0 || !found) {
        if (found)
            freeaddrinfo(found);
        PARAMERROR(utils);
        return SASL_BADPARAM;
    }

    struct sockaddr_storage address;
    memset(&address, 0, sizeof(address));
    /* Only the first result is used, clamped to the size of sockaddr_storage. */
    socklen_t addresslen = found->ai_addrlen;
    if (addresslen > sizeof(address))
        addresslen = sizeof(address);
    memcpy(&address, found->ai_addr, addresslen);
    freeaddrinfo(found);

    if (address.ss_family == AF_INET6) {
        const struct sockaddr_in6 *in6 = (const struct sockaddr_in6 *)&address;
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr)) {
            struct sockaddr_in in4;
            memset(&in4, 0, sizeof(in4));
            in4.sin_family = AF_INET;
            in4.sin_port = in6->sin6_port;
            memcpy(&in4.sin_addr, &in6->sin6_addr.s6_addr[12], sizeof(in4.sin_addr));
            memset(&address, 0, sizeof(address));
            memcpy(&address, &in4, sizeof(in4));
            addresslen = sizeof(in4);
        }
    }

    /* The caller's space is checked against the final, possibly shorter, length before anything is
       written to out. */
    if (outlen < addresslen) {
        PARAMERROR(utils);
        return SASL_BUFOVER;
    }
    memcpy(out, &address, addresslen);
    return SASL_OK;
}
