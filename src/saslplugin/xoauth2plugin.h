/* XOAUTH2 client mechanism for the Cyrus SASL library.
 *
 * libsasl2 loads this module from its plug-in directory and calls sasl_client_plug_init, which
 * offers one client mechanism, "XOAUTH2". The host program hands over the user name through
 * SASL_CB_AUTHNAME and the OAuth 2.0 access token through SASL_CB_PASS, each either from a
 * callback or as the answer to a prompt (SASL_INTERACT). The mechanism answers in a single step
 * with the initial client response
 *
 *     "user=" name 0x01 "auth=Bearer " token 0x01 0x01
 *
 * and ends the exchange; it offers no security layer and keeps nothing between connections.
 *
 * The token callback is read in the simple-text form (sasl_getsimple_t, a NUL-terminated text)
 * under the id SASL_CB_PASS, not as a sasl_getsecret_t: host programs of this mechanism register
 * their token callback that way. The SASL_CB_PASS prompt is read as a text likewise.
 *
 * The module links no library besides the C runtime: allocation, error reports and host
 * callbacks all go through the sasl_utils_t table that libsasl2 hands over. The response buffer
 * is erased before it is grown or freed, so the token does not stay behind in freed memory.
 */
#ifndef MOSSFEN_XOAUTH2PLUGIN_H
#define MOSSFEN_XOAUTH2PLUGIN_H

#include <sasl/sasl.h>
#include <sasl/saslplug.h>

#include "plugin_common.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The module's entry point: forwards to xoauth2_client_plug_init. */
MOSSFEN_EXPORT int sasl_client_plug_init(const sasl_utils_t *utils, int max_version,
                                         int *out_version, sasl_client_plug_t **pluglist,
                                         int *plugcount);
/* Hands out the one mechanism record; SASL_BADVERS when max_version is below
 * SASL_CLIENT_PLUG_VERSION. */
MOSSFEN_EXPORT int xoauth2_client_plug_init(const sasl_utils_t *utils, int max_version,
                                            int *out_version, sasl_client_plug_t **pluglist,
                                            int *plugcount);

#ifdef __cplusplus
}
#endif

#endif /* MOSSFEN_XOAUTH2PLUGIN_H */
