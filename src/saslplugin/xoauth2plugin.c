/* XOAUTH2 client mechanism; see xoauth2plugin.h for what the host program supplies.
 *
 * The token is read in the simple-text form under SASL_CB_PASS (callback or prompt answer), as
 * host programs of this mechanism supply it.
 */
#include "xoauth2plugin.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

/* Joined to the error texts by string-literal concatenation, so each seterror message names this
   module beside the __LINE__ passed for its %d. */
#define XOAUTH2_SOURCE "src/saslplugin/xoauth2plugin"
/* Takes only a string literal, because line is pasted into the format at compile time; every trace
   goes to stderr. */
#define XOAUTH2_TRACE(line) fputs("[SASL-XOAUTH2] - " line "\n", stderr)

/* Fixed bytes of the response: "user=", 0x01, "auth=Bearer ", 0x01 0x01. */
#define RESPONSE_FRAME 20u

/* Per-connection state: created empty by mech_new, kept across steps so the response stays valid
   after step returns, and released by dispose. */
typedef struct xoauth2_client_context {
    char *response;         /* the response buffer, grown through _plug_buf_alloc */
    unsigned response_size; /* its allocated size; 0 while there is none */
} xoauth2_client_context;

/* Zeroes the whole allocated size, not just the last response's length. It uses the host's
   erasebuffer when offered; otherwise it writes through a volatile pointer so the stores are not
   dropped before the buffer is freed or reused. */
static void erase_response(const sasl_utils_t *utils, xoauth2_client_context *context)
{
    if (!context->response || context->response_size == 0)
        return;
    if (utils->erasebuffer) {
        utils->erasebuffer(context->response, context->response_size);
    } else {
        volatile char *p = context->response;
        for (unsigned i = 0; i < context->response_size; ++i)
            p[i] = 0;
    }
}

/* Allocates only the empty context; the response buffer is first allocated in step. On allocation
   failure, *conn_context is left unset. */
static int xoauth2_client_mech_new(void *glob_context, sasl_client_params_t *params,
                                   void **conn_context)
{
    (void)glob_context;
    const sasl_utils_t *utils = params->utils;
    xoauth2_client_context *context = utils->malloc(sizeof(xoauth2_client_context));
    if (!context) {
        utils->seterror(utils->conn, 0, "Out of Memory in " XOAUTH2_SOURCE " near line %d",
                        __LINE__);
        return SASL_NOMEM;
    }
    context->response = NULL;
    context->response_size = 0;
    *conn_context = context;
    return SASL_OK;
}

/* Ignores server input and answers in one step. It checks SSF, reads the name and token (returning
   SASL_INTERACT with prompts when either is missing), builds the response in the context buffer
   and sets doneflag. After SASL_INTERACT, the host fills in the prompt answers and calls again,
   and this second call finds them. */
static int xoauth2_client_mech_step(void *conn_context, sasl_client_params_t *params,
                                    const char *serverin, unsigned serverinlen,
                                    sasl_interact_t **prompt_need, const char **clientout,
                                    unsigned *clientoutlen, sasl_out_params_t *oparams)
{
    (void)serverin;
    (void)serverinlen;
    xoauth2_client_context *context = conn_context;
    const sasl_utils_t *utils = params->utils;
    const char *authid = NULL;
    const char *token = NULL;
    int authid_result = SASL_OK;

    *clientout = NULL;
    *clientoutlen = 0;

    /* The mechanism adds no security layer, so only the external SSF can meet min_ssf. For
       example, min_ssf 56 over external_ssf 0 gives SASL_TOOWEAK. */
    if (params->props.min_ssf > params->external_ssf) {
        utils->seterror(utils->conn, 0, "SSF requested of XOAUTH2 plugin");
        return SASL_TOOWEAK;
    }

    /* Once canon_user has set oparams->authid, the name is not asked for again; authid stays NULL
       and is copied further down. */
    if (!oparams->authid) {
        XOAUTH2_TRACE("Requesting authID!");
        /* SASL_INTERACT is not a failure here: it marks the name as still to be prompted for, and
           is handled after the token is read. */
        authid_result = _plug_get_simple(utils, SASL_CB_AUTHNAME, 1, &authid, prompt_need);
        if (authid_result != SASL_OK && authid_result != SASL_INTERACT) {
            XOAUTH2_TRACE("_plug_get_authid FAILED!");
            return authid_result;
        }
    }

    XOAUTH2_TRACE("Requesting token!");
    /* The token is read even when the name is missing, so one round of prompts can ask for both. */
    const int token_result = _plug_get_simple(utils, SASL_CB_PASS, 1, &token, prompt_need);
    if (token_result != SASL_OK && token_result != SASL_INTERACT) {
        XOAUTH2_TRACE("_plug_get_simple FAILED!");
        return token_result;
    }

    /* The answers read above are the host's memory; the list itself was ours. */
    if (prompt_need && *prompt_need) {
        /* Freed only after both reads, since each read looks for its answer in this list. It is
           then cleared so that _plug_make_prompts builds a new one. */
        utils->free(*prompt_need);
        *prompt_need = NULL;
    }

    /* Prompts are made only for the values still missing, since a NULL prompt text leaves that
       entry out. For example, with the name from a callback and no token, the host gets a single
       token prompt. */
    if (authid_result == SASL_INTERACT || token_result == SASL_INTERACT) {
        XOAUTH2_TRACE("filling prompts!");
        const int ret = _plug_make_prompts(
            utils, prompt_need, NULL, NULL,
            authid_result == SASL_INTERACT ? "Please enter your authentication name" : NULL, NULL,
            token_result == SASL_INTERACT ? "Please enter OAuth token" : NULL, NULL, NULL, NULL,
            NULL, NULL, NULL, NULL);
        if (ret != SASL_OK) {
            XOAUTH2_TRACE("filling prompts failed FAILED!");
            return ret;
        }
        return SASL_INTERACT;
    }

    /* Covers a SASL_OK result that still left the token unset. */
    if (!token) {
        utils->seterror(utils->conn, 0, "Parameter Error in " XOAUTH2_SOURCE " near line %d",
                        __LINE__);
        return SASL_BADPARAM;
    }

    /* An authentication id set by an earlier step is the name of this one. canon_user replaces
     * oparams->authid, so it gets a copy of its own. */
    char *authid_copy = NULL;
    /* authid is still NULL only when oparams->authid was already set before this step. */
    if (!authid) {
        const int ret = _plug_strdup(utils, oparams->authid, &authid_copy, NULL);
        if (ret != SASL_OK)
            return ret;
        authid = authid_copy;
    }

    /* 0x01 ends a field of the response: a name or a token holding one would start another. */
    int ret = SASL_OK;
    if (strchr(authid, '\x01') || strchr(token, '\x01')) {
        utils->seterror(utils->conn, 0, "Parameter Error in " XOAUTH2_SOURCE " near line %d",
                        __LINE__);
        ret = SASL_BADPARAM;
        goto done;
    }

    /* Both flags make the one name serve as authentication and authorization id, and set them in
       oparams. */
    ret = params->canon_user(utils->conn, authid, 0, SASL_CU_AUTHID | SASL_CU_AUTHZID,
                             oparams);
    if (ret != SASL_OK) {
        XOAUTH2_TRACE("canon user FAILED!");
        goto done;
    }

    const size_t namelen = strlen(authid);
    const size_t tokenlen = strlen(token);
    /* length + 1 is passed as an unsigned size, so the frame, both texts and the NUL must fit in
       UINT_MAX. For example, with namelen 10, tokenlen may be at most UINT_MAX - 31, which makes
       length + 1 exactly UINT_MAX. */
    if (namelen > UINT_MAX - RESPONSE_FRAME - 1
        || tokenlen > UINT_MAX - RESPONSE_FRAME - 1 - namelen) {
        utils->seterror(utils->conn, 0, "Parameter Error in " XOAUTH2_SOURCE " near line %d",
                        __LINE__);
        ret = SASL_BUFOVER;
        goto done;
    }
    /* Example: name "ann" and token "tok" give 20 + 3 + 3 = 26, which is 5 + 3 + 13 + 3 + 2 bytes. */
    const unsigned length = RESPONSE_FRAME + (unsigned)namelen + (unsigned)tokenlen;

    /* Whatever an earlier step left in the buffer goes before it is grown or overwritten. */
    erase_response(utils, context);
    /* The extra byte is for the NUL copied with the final 0x01 pair; clientoutlen does not count
       it. */
    ret = _plug_buf_alloc(utils, &context->response, &context->response_size, length + 1);
    if (ret != SASL_OK) {
        XOAUTH2_TRACE("_plug_buf_alloc FAILED!");
        goto done;
    }

    char *p = context->response;
    /* The writes total 5 + namelen + 13 + tokenlen + 3 bytes, exactly length + 1, so the last one
       fills the final allocated byte. */
    memcpy(p, "user=", 5);
    p += 5;
    memcpy(p, authid, namelen);
    p += namelen;
    /* clang-format off */
    memcpy(p, "\x01" "auth=Bearer ", 13);
    /* clang-format on */
    p += 13;
    memcpy(p, token, tokenlen);
    p += tokenlen;
    memcpy(p, "\x01\x01", 3); /* with the terminating NUL */

    *clientout = context->response;
    *clientoutlen = length;

    /* Marks the exchange complete after this single response; the zeroed fields below declare no
       security layer, so no encoding or decoding takes place. */
    oparams->doneflag = 1;
    oparams->maxoutbuf = 0;
    oparams->mech_ssf = 0;
    oparams->encode_context = NULL;
    oparams->encode = NULL;
    oparams->decode_context = NULL;
    oparams->decode = NULL;
    oparams->param_version = 0;
    ret = SASL_OK;

/* The single exit after the copy is made, so authid_copy is freed on success and failure alike.
   The response buffer stays in the context because clientout points into it. */
done:
    if (authid_copy)
        utils->free(authid_copy);
    return ret;
}

/* Erases the token before the buffer is freed, then frees the context; a NULL context is ignored. */
static void xoauth2_client_mech_dispose(void *conn_context, const sasl_utils_t *utils)
{
    xoauth2_client_context *context = conn_context;
    if (!context)
        return;
    if (context->response) {
        erase_response(utils, context);
        utils->free(context->response);
    }
    utils->free(context);
}

/* WANT_CLIENT_FIRST lets the response go out as the initial client response, and max_ssf 0 matches
   the absent security layer. */
static sasl_client_plug_t xoauth2_client_plugins[] = {
    {
        /* clang-format off */
        "XOAUTH2",                                       /* mech_name */
        0,                                               /* max_ssf */
        SASL_SEC_NOANONYMOUS | SASL_SEC_PASS_CREDENTIALS, /* security_flags */
        SASL_FEAT_WANT_CLIENT_FIRST | SASL_FEAT_ALLOWS_PROXY, /* features */
        NULL,                                            /* required_prompts */
        NULL,                                            /* glob_context */
        &xoauth2_client_mech_new,                        /* mech_new */
        &xoauth2_client_mech_step,                       /* mech_step */
        &xoauth2_client_mech_dispose,                    /* mech_dispose */
        NULL,                                            /* mech_free */
        NULL,                                            /* idle */
        NULL,                                            /* spare_fptr1 */
        NULL,                                            /* spare_fptr2 */
        /* clang-format on */
    },
};

/* On a version mismatch it returns before writing any output parameter. */
int xoauth2_client_plug_init(const sasl_utils_t *utils, int max_version, int *out_version,
                             sasl_client_plug_t **pluglist, int *plugcount)
{
    if (max_version < SASL_CLIENT_PLUG_VERSION) {
        utils->seterror(utils->conn, 0, "XOAUTH2 version mismatch");
        return SASL_BADVERS;
    }
    *out_version = SASL_CLIENT_PLUG_VERSION;
    *pluglist = xoauth2_client_plugins;
    *plugcount = 1;
    return SASL_OK;
}

/* The exported name the SASL library looks up when it loads the module. */
int sasl_client_plug_init(const sasl_utils_t *utils, int max_version, int *out_version,
                          sasl_client_plug_t **pluglist, int *plugcount)
{
    return xoauth2_client_plug_init(utils, max_version, out_version, pluglist, plugcount);
}
