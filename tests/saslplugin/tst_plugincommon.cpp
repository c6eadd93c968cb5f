// The shared plug-in routines, called through the module's exported symbols with a fake table.
#include "fakeutils.h"

#include <QRegularExpression>
#include <QTest>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/utsname.h>

using SaslTest::FakeUtils;

namespace {

// Reports from plugin_common end with a line number, so only the shape of the message is matched.
const QRegularExpression paramError(
    QStringLiteral("^Parameter Error in src/saslplugin/plugin_common near line \\d+$"));
const QRegularExpression memError(
    QStringLiteral("^Out of Memory in src/saslplugin/plugin_common near line \\d+$"));

// The captured bytes are read as UTF-8 before matching.
bool matches(const QRegularExpression &re, const QByteArray &text)
{
    return re.match(QString::fromUtf8(text)).hasMatch();
}

// Decodes a packet by turning it to upper case; "FAIL" as a packet fails with SASL_BADPROT.
struct UpperDecoder {
    // Keeps the decoded bytes alive after decode returns, since the output pointer points into it.
    QByteArray out;
    int calls = 0;
    static int decode(void *context, const char *input, unsigned inputlen, const char **output,
                      unsigned *outputlen)
    {
        auto *self = static_cast<UpperDecoder *>(context);
        ++self->calls;
        // Example: input "fail" becomes "FAIL", which makes the routine return SASL_BADPROT.
        self->out = QByteArray(input, int(inputlen)).toUpper();
        if (self->out == "FAIL")
            return SASL_BADPROT;
        *output = self->out.constData();
        *outputlen = unsigned(self->out.size());
        return SASL_OK;
    }
};

// Prefixes the payload with its length as four big-endian bytes. Example: "hello" becomes 00 00 00
// 05 followed by "hello".
QByteArray packet(const QByteArray &payload)
{
    const quint32 n = quint32(payload.size());
    QByteArray out;
    // Each shift moves the wanted byte to the bottom; the char conversion keeps only that byte.
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    return out + payload;
}

} // namespace

class PluginCommonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void bufAllocGrowth();
    void bufAllocFailures();
    void getSimple_data();
    void getSimple();
    void getPassword();
    void challengeAndRealm();
    void makePrompts();
    void makePromptsErrors();
    void iovecToBuf();
    void stringsAndSecrets();
    void parseUser_data();
    void parseUser();
    void parseUserErrors();
    void ipFromString_data();
    void ipFromString();
    void decodeAcrossCalls();
    void decodeErrors_data();
    void decodeErrors();
    void decodeFree();
    void systemTexts();
};

void PluginCommonTest::initTestCase()
{
    // When the module did not load, the message shown is the dlopen error.
    QVERIFY2(SaslTest::Module::instance().symbol("_plug_buf_alloc"),
             SaslTest::Module::instance().loadError().constData());
    // Every routine the slots call must be exported, so a missing one fails here, before any slot
    // runs.
    for (const char *name :
         {"_plug_ipfromstring", "_plug_iovec_to_buf", "_plug_buf_alloc", "_plug_strdup",
          "_plug_free_string", "_plug_free_secret", "_plug_find_prompt", "_plug_get_simple",
          "_plug_get_password", "_plug_challenge_prompt", "_plug_get_realm", "_plug_make_prompts",
          "_plug_decode_init", "_plug_decode", "_plug_decode_free", "_plug_parseuser",
          "_plug_make_fulluser", "_plug_get_error_message", "_plug_snprintf_os_info"})
        QVERIFY2(SaslTest::Module::instance().symbol(name), name);
}

// The routines are called through SASL_MODULE_FN(name)(...), which clang-format cannot lay out.
// clang-format off
void PluginCommonTest::bufAllocGrowth()
{
    FakeUtils fake;
    char *buf = nullptr;
    unsigned size = 0;

    // A first request on an empty buffer allocates exactly the amount asked for: 21 bytes.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 21), SASL_OK);
    QVERIFY(buf);
    QCOMPARE(size, 21u);
    QCOMPARE(fake.sizeOf(buf), size_t(21));
    memcpy(buf, "abcdefghijklmnopqrstu", 21);

    // Needing 30 with 21 on hand doubles the size to 42, and the 21 bytes written before are kept.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 30), SASL_OK);
    QCOMPARE(size, 42u);
    QCOMPARE(fake.sizeOf(buf), size_t(42));
    QCOMPARE(QByteArray(buf, 21), QByteArray("abcdefghijklmnopqrstu"));

    char *const before = buf;
    const int allocations = fake.allocations;
    // A request no larger than the current size keeps the same block and allocates nothing.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 21), SASL_OK);
    QCOMPARE(static_cast<void *>(buf), static_cast<void *>(before));
    QCOMPARE(size, 42u);
    QCOMPARE(fake.allocations, allocations);

    // 42 doubles to 168 for 100.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 100), SASL_OK);
    // Starting from 42, one doubling (84) is not enough for 100, a second one gives 168.
    QCOMPARE(size, 168u);
    // Freed through the table so the fake's live map does not keep it.
    fake.utils()->free(buf);
    QVERIFY(fake.errors.isEmpty());
}

void PluginCommonTest::bufAllocFailures()
{
    FakeUtils fake;
    char *buf = nullptr;
    unsigned size = 7;

    // Each of the three null arguments is refused on its own.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(nullptr, &buf, &size, 8), SASL_BADPARAM);
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), nullptr, &size, 8), SASL_BADPARAM);
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, nullptr, 8), SASL_BADPARAM);
    // Three refusals but two reports: the call without a table has nowhere to report.
    QCOMPARE(fake.errors.size(), 2);
    QVERIFY(matches(paramError, fake.errors.at(0)));
    fake.errors.clear();

    // First allocation fails.
    fake.failAllocation = fake.allocations;
    // The failed first allocation leaves the buffer null and the size 0.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 8), SASL_NOMEM);
    QCOMPARE(buf, nullptr);
    QCOMPARE(size, 0u);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(matches(memError, fake.errors.at(0)));
    fake.errors.clear();

    // Growth fails: the old block, which held a secret, is erased and freed.
    fake.secret = "s3cr3t-token";
    // buf is null and size 0 again, so this is a fresh 16-byte allocation.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 16), SASL_OK);
    // Copies the 12-character secret together with its terminating NUL.
    memcpy(buf, "s3cr3t-token", 13);
    fake.failAllocation = fake.allocations;
    // Needing 17 with 16 on hand calls for growth, and that growth is the allocation made to fail.
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 17), SASL_NOMEM);
    QCOMPARE(buf, nullptr);
    QCOMPARE(size, 0u);
    // The old block is gone from the live map, and no freed block still held the secret.
    QVERIFY(fake.live.isEmpty());
    QVERIFY(fake.leftSecrets.isEmpty());
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(matches(memError, fake.errors.at(0)));
    fake.errors.clear();

    // A 32-bit size cannot double past 2^31; the buffer is left to its owner.
    char small[4] = {};
    buf = small;
    // 0x80000000 doubled is 2^32, which wraps to 0 in 32 bits.
    size = 0x80000000u;
    const int allocations = fake.allocations;
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 0x80000001u),
             SASL_BUFOVER);
    // No allocation was attempted and the caller's pointer was left alone.
    QCOMPARE(fake.allocations, allocations);
    QCOMPARE(static_cast<void *>(buf), static_cast<void *>(small));
    QCOMPARE(fake.errors.size(), 1);
    // 0xC0000000 doubled also passes 2^32.
    size = 0xC0000000u;
    QCOMPARE(SASL_MODULE_FN(_plug_buf_alloc)(fake.utils(), &buf, &size, 0xFFFFFFFFu),
             SASL_BUFOVER);
    // The stack array was never handed to free.
    QCOMPARE(fake.foreignFrees, 0);
}

void PluginCommonTest::getSimple_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("prompt");         // 0 no list, 1 entry with result, 2 entry without
    QTest::addColumn<int>("getcallbackCode");
    QTest::addColumn<bool>("hasCallback");
    QTest::addColumn<int>("callbackCode");
    QTest::addColumn<QByteArray>("callbackValue"); // null: no text
    QTest::addColumn<int>("expected");
    QTest::addColumn<QByteArray>("expectedValue"); // null: none
    QTest::addColumn<QString>("expectedError");   // regex; empty: no report
    QTest::addColumn<int>("callbackCalls");

    // The report expected when a prompt entry for the wanted id has no result.
    const QString missing = QStringLiteral("^Unexpectedly missing a prompt result in _plug_get_simple$");
    const QString param = paramError.pattern();
    // The prompt's result is used and the host callback is not called at all.
    QTest::newRow("prompt answer") << true << 1 << int(SASL_OK) << true << int(SASL_OK) << QByteArray("cb") << int(SASL_OK) << QByteArray("from-prompt") << QString() << 0;
    // A required value whose prompt entry has no result is a parameter error.
    QTest::newRow("prompt without result, required") << true << 2 << int(SASL_OK) << true << int(SASL_OK) << QByteArray("cb") << int(SASL_BADPARAM) << QByteArray() << missing << 0;
    // An optional value whose prompt entry has no result succeeds with a null result.
    QTest::newRow("prompt without result, optional") << false << 2 << int(SASL_OK) << true << int(SASL_OK) << QByteArray("cb") << int(SASL_OK) << QByteArray() << QString() << 0;
    QTest::newRow("callback") << true << 0 << int(SASL_OK) << true << int(SASL_OK) << QByteArray("cb") << int(SASL_OK) << QByteArray("cb") << QString() << 1;
    // An empty string counts as an answer, unlike no text at all.
    QTest::newRow("callback, empty text") << true << 0 << int(SASL_OK) << true << int(SASL_OK) << QByteArray("") << int(SASL_OK) << QByteArray("") << QString() << 1;
    // The callback succeeds but gives no text; for a required value that is a parameter error.
    QTest::newRow("callback without text, required") << true << 0 << int(SASL_OK) << true << int(SASL_OK) << QByteArray() << int(SASL_BADPARAM) << QByteArray() << param << 1;
    QTest::newRow("callback without text, optional") << false << 0 << int(SASL_OK) << true << int(SASL_OK) << QByteArray() << int(SASL_OK) << QByteArray() << QString() << 1;
    // A failing callback's own code is passed back, without a report.
    QTest::newRow("callback fails") << true << 0 << int(SASL_OK) << true << int(SASL_BADAUTH) << QByteArray("cb") << int(SASL_BADAUTH) << QByteArray() << QString() << 1;
    // Even for an optional value, a failing callback's code is returned.
    QTest::newRow("optional callback fails") << false << 0 << int(SASL_OK) << true << int(SASL_FAIL) << QByteArray("cb") << int(SASL_FAIL) << QByteArray() << QString() << 1;
    // SASL_INTERACT from getcallback is passed straight back.
    QTest::newRow("interact") << true << 0 << int(SASL_INTERACT) << false << 0 << QByteArray() << int(SASL_INTERACT) << QByteArray() << QString() << 0;
    QTest::newRow("no callback, required") << true << 0 << int(SASL_FAIL) << false << 0 << QByteArray() << int(SASL_FAIL) << QByteArray() << QString() << 0;
    // With no callback at all, an optional value succeeds with a null result while a required one
    // returns getcallback's code.
    QTest::newRow("no callback, optional") << false << 0 << int(SASL_FAIL) << false << 0 << QByteArray() << int(SASL_OK) << QByteArray() << QString() << 0;
    // getcallback says SASL_OK but hands back no function: a parameter error for a required value.
    QTest::newRow("success without callback, required") << true << 0 << int(SASL_OK) << false << 0 << QByteArray() << int(SASL_BADPARAM) << QByteArray() << param << 0;
    // Prompt 3 turns the second entry into a password entry, so no entry matches the name and the
    // callback answers instead.
    QTest::newRow("other prompt only") << true << 3 << int(SASL_OK) << true << int(SASL_OK) << QByteArray("cb") << int(SASL_OK) << QByteArray("cb") << QString() << 1;
}

void PluginCommonTest::getSimple()
{
    QFETCH(bool, required);
    QFETCH(int, prompt);
    QFETCH(int, getcallbackCode);
    QFETCH(bool, hasCallback);
    QFETCH(int, callbackCode);
    QFETCH(QByteArray, callbackValue);
    QFETCH(int, expected);
    QFETCH(QByteArray, expectedValue);
    QFETCH(QString, expectedError);
    QFETCH(int, callbackCalls);

    FakeUtils fake;
    // Registers the text callback for the name; null text means the callback gives no string.
    if (hasCallback)
        fake.setSimple(SASL_CB_AUTHNAME, callbackValue.isNull() ? nullptr : callbackValue.constData(),
                       callbackCode);
    // Overrides only the code getcallback returns. For rows without a callback operator[] creates
    // the entry, whose function is null.
    fake.callbacks[SASL_CB_AUTHNAME].code = getcallbackCode;

    sasl_interact_t entries[3] = {};
    // The first entry has another id but a result, so the routine has to match entries by id, not
    // take the first.
    entries[0] = {SASL_CB_USER, "Authorization Name", "user?", nullptr, "wrong entry", 11};
    entries[1] = {prompt == 3 ? ulong(SASL_CB_PASS) : ulong(SASL_CB_AUTHNAME), "Authentication Name", "name?",
                  nullptr, prompt == 2 ? nullptr : "from-prompt", 11};
    entries[2].id = SASL_CB_LIST_END;
    sasl_interact_t *list = entries;

    // A marker value, to tell whether the routine wrote the result.
    const char *result = "untouched";
    const int ret = SASL_MODULE_FN(_plug_get_simple)(fake.utils(), SASL_CB_AUTHNAME, required,
                                                     &result, prompt ? &list : nullptr);
    QCOMPARE(ret, expected);
    if (expectedValue.isNull())
        QCOMPARE(result, nullptr);
    else
        QCOMPARE(QByteArray(result), expectedValue);
    if (expectedError.isEmpty()) {
        QVERIFY(fake.errors.isEmpty());
    } else {
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(QRegularExpression(expectedError).match(QString::fromUtf8(fake.errors.at(0))).hasMatch(),
                 fake.errors.at(0).constData());
    }
    // How often the text callback ran.
    QCOMPARE(fake.simpleAnswers.value(SASL_CB_AUTHNAME).calls, callbackCalls);
    // The caller's list pointer is not moved along.
    QCOMPARE(list, entries); // the list stays the caller's
}

namespace {
// The record the host callback hands out; its address also serves as the callback context.
sasl_secret_t *s_hostSecret = nullptr;
int hostSecret(sasl_conn_t *conn, void *context, int id, sasl_secret_t **out)
{
    // Refuses unless the routine passes on the table's conn, the registered context and the
    // password id unchanged.
    if (conn != SaslTest::FakeUtils::current()->utils()->conn || context != &s_hostSecret
        || id != SASL_CB_PASS)
        return SASL_FAIL;
    *out = s_hostSecret;
    return SASL_OK;
}
} // namespace

void PluginCommonTest::getPassword()
{
    FakeUtils fake;
    // A five-byte secret with a NUL in the middle, to check that copying goes by length and not by
    // terminator.
    fake.secret = QByteArray("pa\0ss", 5);

    // From a prompt: exactly len bytes are copied, NUL-terminated, and marked as a copy.
    const char answer[] = "pa\0ssXYZ";
    sasl_interact_t entries[2] = {};
    // The length 5 stops the copy before "XYZ".
    entries[0] = {SASL_CB_PASS, "Password", "pw?", nullptr, answer, 5};
    entries[1].id = SASL_CB_LIST_END;
    sasl_interact_t *list = entries;
    sasl_secret_t *secret = nullptr;
    // Starts at 7 so that the value written by the routine can be seen.
    unsigned copied = 7;
    QCOMPARE(SASL_MODULE_FN(_plug_get_password)(fake.utils(), &secret, &copied, &list), SASL_OK);
    QVERIFY(secret);
    // 1 tells the caller the record is a copy it has to free.
    QCOMPARE(copied, 1u);
    QCOMPARE(secret->len, 5ul);
    // The five bytes are followed by a terminating NUL.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(secret->data), 6), QByteArray("pa\0ss\0", 6));
    // Freeing clears the pointer, and no freed block still held the secret.
    SASL_MODULE_FN(_plug_free_secret)(fake.utils(), &secret);
    QCOMPARE(secret, nullptr);
    QVERIFY(fake.leftSecrets.isEmpty());
    QVERIFY(fake.live.isEmpty());

    // Without a result the entry is refused, with a report that names _plug_get_password.
    entries[0].result = nullptr;
    QCOMPARE(SASL_MODULE_FN(_plug_get_password)(fake.utils(), &secret, &copied, &list), SASL_BADPARAM);
    QCOMPARE(fake.errors, QList<QByteArray>{"Unexpectedly missing a prompt result in _plug_get_password"});
    fake.errors.clear();

    // From the host's secret callback: the host's record, no copy.
    union {
        // sasl_secret_t ends in a one-byte data array; the union gives the record room for "abc"
        // and its NUL.
        sasl_secret_t record;
        char room[sizeof(sasl_secret_t) + 8];
    } host = {};
    host.record.len = 3;
    memcpy(host.record.data, "abc", 4);
    s_hostSecret = &host.record;
    // The context passed with the callback is checked inside hostSecret.
    fake.setCallback(SASL_CB_PASS, SASL_OK, SaslTest::callback(&hostSecret),
                     &s_hostSecret);
    QCOMPARE(SASL_MODULE_FN(_plug_get_password)(fake.utils(), &secret, &copied, nullptr), SASL_OK);
    // The host's own record comes back and copied is 0, so the caller must not free it.
    QCOMPARE(secret, &host.record);
    QCOMPARE(copied, 0u);

    // getcallback answering SASL_INTERACT is passed back, and the secret is set to null.
    fake.setCallback(SASL_CB_PASS, SASL_INTERACT);
    QCOMPARE(SASL_MODULE_FN(_plug_get_password)(fake.utils(), &secret, &copied, nullptr), SASL_INTERACT);
    QCOMPARE(secret, nullptr);
    QVERIFY(fake.errors.isEmpty());
}

namespace {
// What the host challenge callback last received.
struct ChalCall {
    int id = 0;
    QByteArray challenge, prompt;
    bool defaultNull = false;
    bool lenNull = false;
};
ChalCall s_chal;
int hostChalprompt(void *, int id, const char *challenge, const char *prompt, const char *def,
                   const char **result, unsigned *len)
{
    // Records whether the default and the length pointer were null.
    s_chal = {id, challenge, prompt, def == nullptr, len == nullptr};
    *result = "answer";
    return SASL_OK;
}
QList<QByteArray> s_realms;
int hostRealm(void *, int id, const char **available, const char **result)
{
    s_realms.clear();
    // Collects the offered realms up to the null terminator.
    for (const char **r = available; r && *r; ++r)
        s_realms.append(*r);
    *result = id == SASL_CB_GETREALM ? "EXAMPLE.ORG" : nullptr;
    return SASL_OK;
}
} // namespace

void PluginCommonTest::challengeAndRealm()
{
    FakeUtils fake;
    fake.setCallback(SASL_CB_ECHOPROMPT, SASL_OK, SaslTest::callback(&hostChalprompt));
    fake.setCallback(SASL_CB_GETREALM, SASL_OK, SaslTest::callback(&hostRealm));

    const char *result = nullptr;
    // Without a prompt list the value comes from the host callback.
    QCOMPARE(SASL_MODULE_FN(_plug_challenge_prompt)(fake.utils(), SASL_CB_ECHOPROMPT, "chal",
                                                    "prompt", &result, nullptr), SASL_OK);
    QCOMPARE(QByteArray(result), QByteArray("answer"));
    QCOMPARE(s_chal.id, SASL_CB_ECHOPROMPT);
    QCOMPARE(s_chal.challenge, QByteArray("chal"));
    QCOMPARE(s_chal.prompt, QByteArray("prompt"));
    QVERIFY(s_chal.defaultNull);
    // The routine passes no default and no length pointer to the callback.
    QVERIFY(s_chal.lenNull);

    const char *realms[] = {"A.ORG", "B.ORG", nullptr};
    QCOMPARE(SASL_MODULE_FN(_plug_get_realm)(fake.utils(), realms, &result, nullptr), SASL_OK);
    QCOMPARE(QByteArray(result), QByteArray("EXAMPLE.ORG"));
    // The offered realms reach the callback in order.
    QCOMPARE(s_realms, (QList<QByteArray>{"A.ORG", "B.ORG"}));

    // A prompt entry without a result is reported under each routine's own name.
    sasl_interact_t entries[3] = {};
    // The entries carry ids but no results.
    entries[0].id = SASL_CB_ECHOPROMPT;
    entries[1].id = SASL_CB_GETREALM;
    entries[2].id = SASL_CB_LIST_END;
    sasl_interact_t *list = entries;
    QCOMPARE(SASL_MODULE_FN(_plug_challenge_prompt)(fake.utils(), SASL_CB_ECHOPROMPT, "c", "p",
                                                    &result, &list), SASL_BADPARAM);
    QCOMPARE(SASL_MODULE_FN(_plug_get_realm)(fake.utils(), realms, &result, &list), SASL_BADPARAM);
    QCOMPARE(fake.errors, (QList<QByteArray>{
                              "Unexpectedly missing a prompt result in _plug_challenge_prompt",
                              "Unexpectedly missing a prompt result in _plug_get_realm"}));
    // After the refusal the result is null.
    QCOMPARE(result, nullptr);
}

void PluginCommonTest::makePrompts()
{
    FakeUtils fake;
    sasl_interact_t *list = nullptr;

    // The arguments come in groups: user prompt and default, name prompt and default, password
    // prompt and default, then challenge, prompt and default for the echo and for the realm. Here
    // only the password is asked for.
    QCOMPARE(SASL_MODULE_FN(_plug_make_prompts)(fake.utils(), &list, nullptr, nullptr, nullptr,
                                                nullptr, "pw?", "pwdef", nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr), SASL_OK);
    QVERIFY(list);
    // One entry plus the terminator, in a single block.
    QCOMPARE(fake.sizeOf(list), 2 * sizeof(sasl_interact_t));
    QCOMPARE(list[0].id, ulong(SASL_CB_PASS));
    // The routine supplies the fixed challenge "Password" itself.
    QCOMPARE(QByteArray(list[0].challenge), QByteArray("Password"));
    QCOMPARE(QByteArray(list[0].prompt), QByteArray("pw?"));
    QCOMPARE(QByteArray(list[0].defresult), QByteArray("pwdef"));
    QCOMPARE(list[1].id, ulong(SASL_CB_LIST_END));
    // The terminating entry has no prompt.
    QCOMPARE(list[1].prompt, nullptr);
    fake.utils()->free(list);

    // Every kind, given in reverse of their place in the list, comes out in the fixed order.
    QCOMPARE(SASL_MODULE_FN(_plug_make_prompts)(fake.utils(), &list, "u?", "udef", "a?", nullptr,
                                                "p?", nullptr, "echo-chal", "e?", "edef",
                                                "realm-chal", "r?", "rdef"), SASL_OK);
    const struct {
        unsigned long id;
        const char *challenge, *prompt, *def;
    } expected[] = {
        {SASL_CB_USER, "Authorization Name", "u?", "udef"},
        {SASL_CB_AUTHNAME, "Authentication Name", "a?", nullptr},
        {SASL_CB_PASS, "Password", "p?", nullptr},
        {SASL_CB_ECHOPROMPT, "echo-chal", "e?", "edef"},
        {SASL_CB_GETREALM, "realm-chal", "r?", "rdef"},
    };
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(list[i].id, expected[i].id);
        QCOMPARE(QByteArray(list[i].challenge), QByteArray(expected[i].challenge));
        QCOMPARE(QByteArray(list[i].prompt), QByteArray(expected[i].prompt));
        QCOMPARE(QByteArray(list[i].defresult), QByteArray(expected[i].def));
        // New entries start with no result and length 0.
        QCOMPARE(list[i].result, nullptr);
        QCOMPARE(list[i].len, 0u);
    }
    // The five prompts are followed by the terminator.
    QCOMPARE(list[5].id, ulong(SASL_CB_LIST_END));
    fake.utils()->free(list);
    QVERIFY(fake.errors.isEmpty());
}

void PluginCommonTest::makePromptsErrors()
{
    FakeUtils fake;
    sasl_interact_t *list = nullptr;

    // Challenges and defaults alone are no prompts.
    QCOMPARE(SASL_MODULE_FN(_plug_make_prompts)(fake.utils(), &list, nullptr, "d", nullptr, "d",
                                                nullptr, "d", "chal", nullptr, "d", "chal",
                                                nullptr, "d"), SASL_FAIL);
    // The report text is matched exactly.
    QCOMPARE(fake.errors, QList<QByteArray>{"make_prompts() called with no actual prompts"});
    QCOMPARE(list, nullptr);
    fake.errors.clear();

    // A null place for the list is a parameter error.
    QCOMPARE(SASL_MODULE_FN(_plug_make_prompts)(fake.utils(), nullptr, nullptr, nullptr, "a?",
                                                nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr), SASL_BADPARAM);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(matches(paramError, fake.errors.at(0)));
    fake.errors.clear();

    // The list allocation fails: SASL_NOMEM, a memory report, and the list stays null.
    fake.failAllocation = fake.allocations;
    QCOMPARE(SASL_MODULE_FN(_plug_make_prompts)(fake.utils(), &list, nullptr, nullptr, "a?",
                                                nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr), SASL_NOMEM);
    QCOMPARE(list, nullptr);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(matches(memError, fake.errors.at(0)));
}

void PluginCommonTest::iovecToBuf()
{
    FakeUtils fake;
    char a[] = "Hello, ";
    char b[] = "";
    char c[] = "world";
    // 7 + 0 + 5 bytes: the empty piece must not break the concatenation.
    struct iovec vec[3] = {{a, 7}, {b, 0}, {c, 5}};
    iovec_buffer *out = nullptr;

    QCOMPARE(SASL_MODULE_FN(_plug_iovec_to_buf)(fake.utils(), vec, 3, &out), SASL_OK);
    QVERIFY(out);
    QCOMPARE(out->length, 12u);
    // The first buffer is allocated at exactly the needed 12 bytes.
    QCOMPARE(out->allocated, 12u);
    QCOMPARE(QByteArray(out->data, int(out->length)), QByteArray("Hello, world"));

    // A shorter concatenation reuses the buffer, cleared past its bytes.
    QCOMPARE(SASL_MODULE_FN(_plug_iovec_to_buf)(fake.utils(), vec + 2, 1, &out), SASL_OK);
    QCOMPARE(out->length, 5u);
    QCOMPARE(out->allocated, 12u);
    // The seven bytes past "world" are zero, not left over from "Hello, world".
    QCOMPARE(QByteArray(out->data, 12), QByteArray("world\0\0\0\0\0\0\0", 12));

    // Lengths whose sum does not fit 32 bits are refused before anything is touched.
    struct iovec huge[2] = {{a, 0xFFFFFFF0u}, {c, 0x20}};
    // Refused with SASL_BUFOVER, but reported as a parameter error.
    QCOMPARE(SASL_MODULE_FN(_plug_iovec_to_buf)(fake.utils(), huge, 2, &out), SASL_BUFOVER);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(matches(paramError, fake.errors.at(0)));
    fake.errors.clear();

    // Growth fails: two memory reports, no buffer left.
    struct iovec more[2] = {{a, 7}, {c, 6}};
    fake.failAllocation = fake.allocations;
    QCOMPARE(SASL_MODULE_FN(_plug_iovec_to_buf)(fake.utils(), more, 2, &out), SASL_NOMEM);
    // The failed growth leaves no data pointer and nothing allocated.
    QCOMPARE(out->data, nullptr);
    QCOMPARE(out->allocated, 0u);
    // Two memory reports are expected for this one failure.
    QCOMPARE(fake.errors.size(), 2);
    QVERIFY(matches(memError, fake.errors.at(0)));
    QVERIFY(matches(memError, fake.errors.at(1)));
    // The buffer record itself still belongs to the caller and is freed through the table.
    fake.utils()->free(out);
    QVERIFY(fake.live.isEmpty());

    // A null vector is refused even with a count of 0.
    QCOMPARE(SASL_MODULE_FN(_plug_iovec_to_buf)(fake.utils(), nullptr, 0, &out), SASL_BADPARAM);
}

void PluginCommonTest::stringsAndSecrets()
{
    FakeUtils fake;
    fake.secret = "hunter2";

    char *copy = nullptr;
    int len = -1;
    // The length is reported without the terminating NUL.
    QCOMPARE(SASL_MODULE_FN(_plug_strdup)(fake.utils(), "hunter2", &copy, &len), SASL_OK);
    QCOMPARE(QByteArray(copy), QByteArray("hunter2"));
    QCOMPARE(len, 7);
    // Freeing clears the pointer, and no freed block still held the secret.
    SASL_MODULE_FN(_plug_free_string)(fake.utils(), &copy);
    QCOMPARE(copy, nullptr);
    SASL_MODULE_FN(_plug_free_string)(fake.utils(), &copy); // a cleared pointer is no-op
    QVERIFY(fake.leftSecrets.isEmpty());

    fake.failAllocation = fake.allocations;
    // The copy's allocation fails: SASL_NOMEM with a memory report.
    QCOMPARE(SASL_MODULE_FN(_plug_strdup)(fake.utils(), "x", &copy, nullptr), SASL_NOMEM);
    // A null source is a parameter error.
    QCOMPARE(SASL_MODULE_FN(_plug_strdup)(fake.utils(), nullptr, &copy, nullptr), SASL_BADPARAM);
    QCOMPARE(copy, nullptr);
    QCOMPARE(fake.errors.size(), 2);
    QVERIFY(matches(memError, fake.errors.at(0)));
    QVERIFY(matches(paramError, fake.errors.at(1)));
    fake.errors.clear();

    char *full = nullptr;
    QCOMPARE(SASL_MODULE_FN(_plug_make_fulluser)(fake.utils(), &full, "jane", "example.org"), SASL_OK);
    QCOMPARE(QByteArray(full), QByteArray("jane@example.org"));
    // "jane" (4) + "@" (1) + "example.org" (11) + NUL (1) = 17 bytes.
    QCOMPARE(fake.sizeOf(full), size_t(17));
    fake.utils()->free(full);
    // A null realm is refused, and nothing is left allocated.
    QCOMPARE(SASL_MODULE_FN(_plug_make_fulluser)(fake.utils(), &full, "jane", nullptr), SASL_BADPARAM);
    QVERIFY(fake.live.isEmpty());
}

void PluginCommonTest::parseUser_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("userRealm"); // null: none
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("realm");

    // A realm in the input wins over the default realm.
    QTest::newRow("user@realm") << QByteArray("jane@example.org") << QByteArray("default") << QByteArray("jane") << QByteArray("example.org");
    // The split is at the first '@'; the rest, second '@' included, is the realm.
    QTest::newRow("two @") << QByteArray("a@b@c") << QByteArray() << QByteArray("a") << QByteArray("b@c");
    // "@" alone gives an empty user and an empty realm.
    QTest::newRow("empty parts") << QByteArray("@") << QByteArray() << QByteArray("") << QByteArray("");
    QTest::newRow("default realm") << QByteArray("jane") << QByteArray("default") << QByteArray("jane") << QByteArray("default");
    // An empty default realm counts as none, and the server name becomes the realm.
    QTest::newRow("empty default realm") << QByteArray("jane") << QByteArray("") << QByteArray("jane") << QByteArray("server.example");
    QTest::newRow("no default realm") << QByteArray("jane") << QByteArray() << QByteArray("jane") << QByteArray("server.example");
}

void PluginCommonTest::parseUser()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, userRealm);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, realm);

    FakeUtils fake;
    char *outUser = nullptr;
    char *outRealm = nullptr;
    // Kept to show the input is not written to while it is split.
    const QByteArray original = input;
    QCOMPARE(SASL_MODULE_FN(_plug_parseuser)(fake.utils(), &outUser, &outRealm,
                                             userRealm.isNull() ? nullptr : userRealm.constData(),
                                             "server.example", input.constData()), SASL_OK);
    QCOMPARE(QByteArray(outUser), user);
    QCOMPARE(QByteArray(outRealm), realm);
    QCOMPARE(input, original);
    // User and realm are two separate blocks, each freed by the caller.
    QCOMPARE(fake.live.size(), 2);
    fake.utils()->free(outUser);
    fake.utils()->free(outRealm);
}

void PluginCommonTest::parseUserErrors()
{
    FakeUtils fake;
    char *user = nullptr;
    char *realm = nullptr;
    // With neither a default realm nor a server name there is no realm to fall back on.
    QCOMPARE(SASL_MODULE_FN(_plug_parseuser)(fake.utils(), &user, &realm, nullptr, nullptr, "a"), SASL_BADPARAM);
    // A null place for the realm is refused.
    QCOMPARE(SASL_MODULE_FN(_plug_parseuser)(fake.utils(), &user, nullptr, nullptr, "s", "a"), SASL_BADPARAM);
    QCOMPARE(SASL_MODULE_FN(_plug_parseuser)(nullptr, &user, &realm, nullptr, "s", "a"), SASL_BADPARAM);
    // Three refusals but two reports: the call without a table has nowhere to report.
    QCOMPARE(fake.errors.size(), 2);
    QVERIFY(matches(paramError, fake.errors.at(0)));
    fake.errors.clear();

    // Either of the two copies may fail: nothing is handed out and nothing leaks.
    for (const char *input : {"a@b", "ab"}) {
        for (int failing = 0; failing < 2; ++failing) {
            // 0 makes the first copy fail, 1 the second. Both inputs, with and without '@', make
            // two copies.
            fake.failAllocation = fake.allocations + failing;
            QCOMPARE(SASL_MODULE_FN(_plug_parseuser)(fake.utils(), &user, &realm, nullptr, "s", input), SASL_NOMEM);
            QCOMPARE(user, nullptr);
            QCOMPARE(realm, nullptr);
            // When the second copy fails the first is freed, so no block is left.
            QVERIFY(fake.live.isEmpty());
            QCOMPARE(fake.errors.size(), 1);
            QVERIFY(matches(memError, fake.errors.at(0)));
            fake.errors.clear();
        }
    }
}

void PluginCommonTest::ipFromString_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("port");

    const int v4 = int(sizeof(sockaddr_in));
    const int v6 = int(sizeof(sockaddr_in6));
    const int any = int(sizeof(sockaddr_storage));
    // The text is "address;port", with the port in decimal.
    QTest::newRow("ipv4") << QByteArray("192.0.2.7;143") << any << int(SASL_OK) << AF_INET << QByteArray("192.0.2.7") << 143;
    QTest::newRow("ipv4 no port") << QByteArray("192.0.2.7") << any << int(SASL_OK) << AF_INET << QByteArray("192.0.2.7") << 0;
    // An empty port after ';' counts as 0.
    QTest::newRow("ipv4 empty port") << QByteArray("192.0.2.7;") << any << int(SASL_OK) << AF_INET << QByteArray("192.0.2.7") << 0;
    QTest::newRow("ipv6") << QByteArray("2001:db8::1;993") << any << int(SASL_OK) << AF_INET6 << QByteArray("2001:db8::1") << 993;
    // An IPv4-mapped IPv6 address comes back as plain IPv4, so room for a sockaddr_in is enough.
    QTest::newRow("mapped") << QByteArray("::ffff:10.1.2.3;25") << v4 << int(SASL_OK) << AF_INET << QByteArray("10.1.2.3") << 25;
    QTest::newRow("ipv4 exact room") << QByteArray("127.0.0.1;1") << v4 << int(SASL_OK) << AF_INET << QByteArray("127.0.0.1") << 1;
    // One byte short of the needed structure is refused with SASL_BUFOVER.
    QTest::newRow("ipv4 small room") << QByteArray("127.0.0.1;1") << v4 - 1 << int(SASL_BUFOVER) << 0 << QByteArray() << 0;
    QTest::newRow("ipv6 small room") << QByteArray("::1;1") << v6 - 1 << int(SASL_BUFOVER) << 0 << QByteArray() << 0;
    // The port must be digits only; a letter or a sign is refused.
    QTest::newRow("port with a letter") << QByteArray("127.0.0.1;2a") << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
    QTest::newRow("signed port") << QByteArray("127.0.0.1;-1") << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
    // A host name is refused.
    QTest::newRow("host name") << QByteArray("localhost;25") << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
    QTest::newRow("empty") << QByteArray("") << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
    // Long hosts made of digits are refused on either side of 1024 characters.
    QTest::newRow("1024-character host") << QByteArray(1024, '1') + ";25" << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
    QTest::newRow("1025-character host") << QByteArray(1025, '1') + ";25" << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
    // A long text with no ';' is refused as well.
    QTest::newRow("long host, no port") << QByteArray(5000, 'a') << any << int(SASL_BADPARAM) << 0 << QByteArray() << 0;
}

void PluginCommonTest::ipFromString()
{
    QFETCH(QByteArray, text);
    QFETCH(int, room);
    QFETCH(int, expected);
    QFETCH(int, family);
    QFETCH(QByteArray, address);
    QFETCH(int, port);

    FakeUtils fake;
    sockaddr_storage out;
    // Filled with 0xAB so any byte the routine writes can be told apart.
    memset(&out, 0xAB, sizeof(out));
    const int ret = SASL_MODULE_FN(_plug_ipfromstring)(fake.utils(), text.constData(),
                                                       reinterpret_cast<sockaddr *>(&out),
                                                       socklen_t(room));
    QCOMPARE(ret, expected);
    if (expected != SASL_OK) {
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY(matches(paramError, fake.errors.at(0)));
        // On failure the first byte still holds 0xAB.
        QCOMPARE(reinterpret_cast<unsigned char *>(&out)[0], 0xABu); // nothing written
        return;
    }
    QVERIFY(fake.errors.isEmpty());
    QCOMPARE(int(out.ss_family), family);
    // Large enough for the text of either address family.
    char text2[INET6_ADDRSTRLEN] = {};
    if (family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&out);
        inet_ntop(AF_INET, &in->sin_addr, text2, sizeof(text2));
        QCOMPARE(int(ntohs(in->sin_port)), port);
        // The bytes past an IPv4 address are not written.
        if (room > int(sizeof(sockaddr_in)))
            QCOMPARE(reinterpret_cast<unsigned char *>(&out)[sizeof(sockaddr_in)], 0xABu);
    } else {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&out);
        inet_ntop(AF_INET6, &in6->sin6_addr, text2, sizeof(text2));
        QCOMPARE(int(ntohs(in6->sin6_port)), port);
    }
    // The address read back must equal the expected text.
    QCOMPARE(QByteArray(text2), address);
}

void PluginCommonTest::decodeAcrossCalls()
{
    FakeUtils fake;
    packet_decoder decoder;
    // Filled with 0x5A so each field checked below must have been set by init.
    memset(&decoder, 0x5A, sizeof(decoder));
    // Packets may be at most 64 bytes.
    SASL_MODULE_FN(_plug_decode_init)(&decoder, fake.utils(), 64);
    // A fresh decoder waits for the four length bytes and has no packet buffer yet.
    QCOMPARE(decoder.size_missing, 4u);
    QCOMPARE(decoder.packet, nullptr);

    UpperDecoder upper;
    char *output = nullptr;
    unsigned outputSize = 0;
    unsigned outputLen = 99;
    // Three packets: 9 + 7 + 7 = 23 bytes.
    const QByteArray stream = packet("hello") + packet("abc") + packet("xyz");

    // Two length bytes; two more and part of the data; the rest and all of two more packets.
    const QList<QByteArray> chunks = {stream.left(2), stream.mid(2, 4), stream.mid(6)};
    // The first two chunks produce no output; the third finishes "hello" and holds both other
    // packets, whose outputs come back joined.
    const QList<QByteArray> expected = {QByteArray(), QByteArray(), QByteArray("HELLOABCXYZ")};
    for (int i = 0; i < chunks.size(); ++i) {
        QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, chunks[i].constData(), unsigned(chunks[i].size()),
                                              &output, &outputSize, &outputLen,
                                              &UpperDecoder::decode, &upper), SASL_OK);
        QCOMPARE(outputLen, unsigned(expected[i].size()));
        if (!expected[i].isEmpty()) {
            QCOMPARE(QByteArray(output, int(outputLen)), expected[i]);
            // The output is NUL-terminated after its last byte.
            QCOMPARE(output[outputLen], '\0');
        }
    }
    // The packet routine runs once per complete packet: three times.
    QCOMPARE(upper.calls, 3);
    // The packet buffer is allocated at the full maximum of 64 bytes.
    QCOMPARE(fake.sizeOf(decoder.packet), size_t(64));

    // Byte by byte: output only on the packet's last byte.
    const QByteArray one = packet("q");
    for (int i = 0; i < one.size(); ++i) {
        QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, one.constData() + i, 1, &output, &outputSize,
                                              &outputLen, &UpperDecoder::decode, &upper), SASL_OK);
        QCOMPARE(outputLen, i == one.size() - 1 ? 1u : 0u);
    }
    QCOMPARE(QByteArray(output), QByteArray("Q"));

    // No input leaves the state alone.
    QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, nullptr, 0, &output, &outputSize, &outputLen,
                                          &UpperDecoder::decode, &upper), SASL_OK);
    // An empty call reports no output.
    QCOMPARE(outputLen, 0u);

    // The decoder frees its packet buffer; the output buffer belongs to the caller and is freed
    // through the table.
    SASL_MODULE_FN(_plug_decode_free)(&decoder);
    fake.utils()->free(output);
    QVERIFY(fake.live.isEmpty());
    QVERIFY(fake.errors.isEmpty());
}

void PluginCommonTest::decodeErrors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QByteArray>("logged");
    QTest::addColumn<QByteArray>("output");

    // A length of 0 is refused without a log line.
    QTest::newRow("zero length") << QByteArray("\0\0\0\0", 4) << int(SASL_FAIL) << QByteArray() << QByteArray();
    // 17 is one more than the maximum of 16, logged with both numbers.
    QTest::newRow("too big") << QByteArray("\0\0\0\x11", 4) << int(SASL_FAIL)
                             << QByteArray("encoded packet size too big (17 > 16)") << QByteArray();
    // The four 0xFF bytes are read as the unsigned length 4294967295.
    QTest::newRow("huge") << QByteArray("\xff\xff\xff\xff", 4) << int(SASL_FAIL)
                          << QByteArray("encoded packet size too big (4294967295 > 16)") << QByteArray();
    // Exactly the maximum of 16 bytes is accepted.
    QTest::newRow("largest accepted") << packet(QByteArray(16, 'a')) << int(SASL_OK) << QByteArray()
                                      << QByteArray(16, 'A');
    // A good packet followed by a zero length makes the whole call fail.
    QTest::newRow("bad after good") << packet("ok") + QByteArray("\0\0\0\0", 4) << int(SASL_FAIL)
                                    << QByteArray() << QByteArray();
    // The packet routine's own failure code is returned.
    QTest::newRow("packet routine fails") << packet("fail") << int(SASL_BADPROT) << QByteArray() << QByteArray();
}

void PluginCommonTest::decodeErrors()
{
    QFETCH(QByteArray, input);
    QFETCH(int, expected);
    QFETCH(QByteArray, logged);
    QFETCH(QByteArray, output);

    FakeUtils fake;
    packet_decoder decoder;
    // Packets may be at most 16 bytes.
    SASL_MODULE_FN(_plug_decode_init)(&decoder, fake.utils(), 16);
    UpperDecoder upper;
    char *out = nullptr;
    unsigned outSize = 0;
    unsigned outLen = 0;
    QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, input.constData(), unsigned(input.size()), &out,
                                          &outSize, &outLen, &UpperDecoder::decode, &upper), expected);
    // The output is only compared when the call succeeded.
    if (expected == SASL_OK)
        QCOMPARE(QByteArray(out, int(outLen)), output);
    if (logged.isEmpty()) {
        QVERIFY(fake.logs.isEmpty());
    } else {
        QCOMPARE(fake.logs.size(), 1);
        // The refusal is logged at error level.
        QCOMPARE(fake.logs.at(0).first, SASL_LOG_ERR);
        QCOMPARE(fake.logs.at(0).second, logged);
    }

    // After a refused packet the decoder reads a fresh length: it never writes past its buffer.
    const QByteArray next = packet("next");
    // A whole new packet after the failure decodes normally.
    QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, next.constData(), unsigned(next.size()), &out,
                                          &outSize, &outLen, &UpperDecoder::decode, &upper), SASL_OK);
    QCOMPARE(QByteArray(out, int(outLen)), QByteArray("NEXT"));

    SASL_MODULE_FN(_plug_decode_free)(&decoder);
    fake.utils()->free(out);
    QVERIFY(fake.live.isEmpty());
}

void PluginCommonTest::decodeFree()
{
    FakeUtils fake;
    packet_decoder decoder;
    SASL_MODULE_FN(_plug_decode_init)(&decoder, fake.utils(), 32);
    UpperDecoder upper;
    char *out = nullptr;
    unsigned outSize = 0;
    unsigned outLen = 0;
    // 10 bytes: four of length and six of data.
    const QByteArray input = packet("abcdef");

    // Freed in the middle of a packet, twice, then used again from the start.
    QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, input.constData(), 7, &out, &outSize, &outLen,
                                          &UpperDecoder::decode, &upper), SASL_OK);
    // Stops after 7 bytes, three bytes into the data, then frees the decoder mid-packet.
    SASL_MODULE_FN(_plug_decode_free)(&decoder);
    QCOMPARE(decoder.packet, nullptr);
    // The pointer was cleared by the first free, so the second frees nothing, foreign or twice.
    SASL_MODULE_FN(_plug_decode_free)(&decoder);
    QCOMPARE(fake.foreignFrees, 0);
    QVERIFY(fake.live.isEmpty());

    // After the free the decoder starts over at the length, so the whole packet decodes.
    QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, input.constData(), unsigned(input.size()), &out,
                                          &outSize, &outLen, &UpperDecoder::decode, &upper), SASL_OK);
    QCOMPARE(QByteArray(out, int(outLen)), QByteArray("ABCDEF"));

    // A missing output buffer is a parameter error, not a crash.
    QCOMPARE(SASL_MODULE_FN(_plug_decode)(&decoder, input.constData(), unsigned(input.size()), nullptr,
                                          &outSize, &outLen, &UpperDecoder::decode, &upper), SASL_BADPARAM);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(matches(paramError, fake.errors.at(0)));

    SASL_MODULE_FN(_plug_decode_free)(&decoder);
    fake.utils()->free(out);
    QVERIFY(fake.live.isEmpty());
}

void PluginCommonTest::systemTexts()
{
    FakeUtils fake;
    // The text equals strerror's for the same code and is allocated through the table.
    char *message = SASL_MODULE_FN(_plug_get_error_message)(fake.utils(), EACCES);
    QVERIFY(message);
    QCOMPARE(QByteArray(message), QByteArray(strerror(EACCES)));
    fake.utils()->free(message);

    utsname os;
    QCOMPARE(uname(&os), 0);
    // The expected form is the system name, a space, and the release.
    const QByteArray full = QByteArray(os.sysname) + ' ' + os.release;
    char buf[512];
    SASL_MODULE_FN(_plug_snprintf_os_info)(buf, sizeof(buf));
    QCOMPARE(QByteArray(buf), full);
    // With room for 4 bytes the text is cut to 3 characters plus the terminating NUL.
    SASL_MODULE_FN(_plug_snprintf_os_info)(buf, 4);
    QCOMPARE(QByteArray(buf), full.left(3));
}

// clang-format on

QTEST_GUILESS_MAIN(PluginCommonTest)
#include "tst_plugincommon.moc"
