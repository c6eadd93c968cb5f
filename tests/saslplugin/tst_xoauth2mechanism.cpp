// The XOAUTH2 mechanism, driven through the module's entry point with a fake utility table: what
// the real library would filter out or never do (old versions, failing allocations, odd hosts).
#include "fakeutils.h"

#include <QRegularExpression>
#include <QTest>

#include <cstring>

using SaslTest::FakeUtils;
using SaslTest::StderrCapture;

namespace {

// Records the arguments of the latest fakeCanon call and counts the calls. len starts at 99, so
// the 0 that the callbacks test expects shows that the mechanism really passed a zero length.
struct CanonCall {
    QByteArray in;
    unsigned len = 99;
    unsigned flags = 0;
    int calls = 0;
};
// Every Connection constructor resets it, so it describes only the canon_user calls made during
// the newest connection.
CanonCall s_canon;
// fakeCanon returns this value. Anything but SASL_OK makes it fail after recording its arguments
// and before touching oparams. Each Connection resets it to SASL_OK.
int s_canonResult = SASL_OK;
// Owns the bytes that oparams->authid and oparams->user point to after a successful fakeCanon. It
// must outlive the step, and each later successful call replaces its content.
QByteArray s_canonStore;

// Stands in for the host's canon_user, which the mechanism reaches through params.canon_user. It
// reads in as a NUL-terminated string and ignores len, which the mechanism passes as 0. It then
// points both authid and user at the stored copy, with matching lengths.
int fakeCanon(sasl_conn_t *, const char *in, unsigned len, unsigned flags, sasl_out_params_t *oparams)
{
    ++s_canon.calls;
    s_canon.in = in;
    s_canon.len = len;
    s_canon.flags = flags;
    // The failure is returned only after the call has been recorded, so a failing case can still
    // check which name and flags were passed.
    if (s_canonResult != SASL_OK)
        return s_canonResult;
    s_canonStore = in; // replaces whatever oparams->authid pointed to before
    oparams->authid = oparams->user = s_canonStore.constData();
    oparams->alen = oparams->ulen = unsigned(s_canonStore.size());
    return SASL_OK;
}

// The exact client message the mechanism must produce. The fixed parts add up to 20 bytes: 5 for
// "user=", 1 separator, 12 for "auth=Bearer " and 2 closing separators. That is where the 20 in
// the length checks comes from, so name "abc" with token "t" gives 24. The separator is a literal
// of its own because "\x01auth" would be read as one hex escape that swallows the 'a'.
QByteArray response(const QByteArray &name, const QByteArray &token)
{
    return "user=" + name + "\x01" + "auth=Bearer " + token + "\x01\x01";
}

// One connection of the mechanism against the fake table.
struct Connection {
    // Must outlive the connection, because the destructor hands fake.utils() to mech_dispose.
    FakeUtils &fake;
    sasl_client_plug_t *plug = nullptr;
    // The constructor zeroes it, so any pointer or callback a test does not set is null. Tests set
    // props.min_ssf and external_ssf here before stepping.
    sasl_client_params_t params;
    // Also zeroed. A test may place a preset authid here before the first step, and the mechanism
    // writes its results here.
    sasl_out_params_t oparams;
    // Set by a successful mech_new. It stays null when open fails or is never called, and then the
    // destructor skips mech_dispose.
    void *context = nullptr;
    // step presets out to "untouched" and outlen to 77. A step that resets them to null and 0 can
    // then be told apart from one that leaves them alone.
    const char *out = nullptr;
    unsigned outlen = 0;
    // Holds everything the mechanism wrote to stderr during the latest step only.
    QByteArray trace;

    // Also resets the fakeCanon bookkeeping. If plug_init does not return SASL_OK, plug is left
    // null and open() returns false instead of calling through a null record.
    explicit Connection(FakeUtils &f)
        : fake(f)
    {
        memset(&params, 0, sizeof(params));
        memset(&oparams, 0, sizeof(oparams));
        params.utils = fake.utils();
        params.canon_user = fakeCanon;
        s_canon = CanonCall();
        s_canonResult = SASL_OK;
        // Outputs of plug_init that this helper does not check; plugInit checks them.
        int version = 0;
        int count = 0;
        // clang-format off
        if (SASL_MODULE_FN(sasl_client_plug_init)(fake.utils(), SASL_CLIENT_PLUG_VERSION, &version,
                                                  &plug, &count) != SASL_OK)
            plug = nullptr;
        // clang-format on
    }
    // Dispose runs only when mech_new gave a context. tokenLeavesNoTrace relies on this call to
    // wipe the last buffer.
    ~Connection()
    {
        if (plug && context)
            plug->mech_dispose(context, fake.utils());
    }
    // mech_new is reached only through the record that plug_init returned, with a null first
    // argument. The && keeps a failed init from calling through a null plug.
    bool open() { return plug && plug->mech_new(nullptr, &params, &context) == SASL_OK; }
    // Steps with no server data (null, length 0). Stderr is captured around the call only, so
    // trace holds nothing from setup.
    int step(sasl_interact_t **prompts)
    {
        out = "untouched";
        outlen = 77;
        StderrCapture capture;
        const int ret = plug->mech_step(context, &params, nullptr, 0, prompts, &out, &outlen, &oparams);
        trace = capture.finish();
        return ret;
    }
    // Copies exactly outlen bytes, keeping the \x01 separators. A null out gives an empty array.
    QByteArray output() const { return out ? QByteArray(out, int(outlen)) : QByteArray(); }
};

// Builds the expected stderr: each text gets the "[SASL-XOAUTH2] - " prefix and a newline, in the
// order given. So lines({"a"}) is "[SASL-XOAUTH2] - a\n", and traces compare byte for byte.
QByteArray lines(std::initializer_list<const char *> texts)
{
    QByteArray out;
    for (const char *t : texts)
        out += QByteArray("[SASL-XOAUTH2] - ") + t + '\n';
    return out;
}

} // namespace

// Each slot builds its own FakeUtils and Connection, so no allocation counts, errors or callbacks
// carry over between slots; only the loaded module is shared.
class Xoauth2MechanismTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void plugInit_data();
    void plugInit();
    void callbacks_data();
    void callbacks();
    void prompts_data();
    void prompts();
    void nullPromptPointer();
    void presetAuthid();
    void fieldSeparatorRefused_data();
    void fieldSeparatorRefused();
    void failures_data();
    void failures();
    void newWithoutMemory();
    void tokenLeavesNoTrace();
};

// Fails with the module's load error text when the entry point cannot be found. It then requires
// that the three connection operations are not exported by name.
void Xoauth2MechanismTest::initTestCase()
{
    QVERIFY2(SaslTest::Module::instance().symbol("sasl_client_plug_init"),
             SaslTest::Module::instance().loadError().constData());
    // The connection operations are reached through the record only.
    for (const char *hidden : {"xoauth2_client_mech_new", "xoauth2_client_mech_step",
                               "xoauth2_client_mech_dispose"})
        QVERIFY2(!SaslTest::Module::instance().symbol(hidden), hidden);
}

// Covers both exported entry points with host maximum versions 3, 4 and 9. Version 3 is below the
// plugin's version 4 and must be refused; 4 and 9 must be accepted. Row names join entry and
// version, for example "sasl_client_plug_init 3".
void Xoauth2MechanismTest::plugInit_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<int>("maxVersion");
    QTest::addColumn<int>("expected");

    for (const QByteArray &entry : {QByteArray("sasl_client_plug_init"), QByteArray("xoauth2_client_plug_init")}) {
        QTest::newRow(QByteArray(entry + " 3").constData()) << entry << 3 << int(SASL_BADVERS);
        QTest::newRow(QByteArray(entry + " 4").constData()) << entry << 4 << int(SASL_OK);
        QTest::newRow(QByteArray(entry + " 9").constData()) << entry << 9 << int(SASL_OK);
    }
}

void Xoauth2MechanismTest::plugInit()
{
    QFETCH(QByteArray, entry);
    QFETCH(int, maxVersion);
    QFETCH(int, expected);

    FakeUtils fake;
    auto *init = SaslTest::Module::instance().function<sasl_client_plug_init_t>(entry.constData());
    QVERIFY(init);
    // Sentinels: a refused init must leave all three outputs untouched.
    int version = -5;
    int count = -5;
    sasl_client_plug_t *plug = nullptr;
    QCOMPARE(init(fake.utils(), maxVersion, &version, &plug, &count), expected);
    if (expected != SASL_OK) {
        // A refusal reports exactly one error, with this text.
        QCOMPARE(fake.errors, QList<QByteArray>{"XOAUTH2 version mismatch"});
        QCOMPARE(version, -5);
        QCOMPARE(count, -5);
        QCOMPARE(plug, nullptr);
        return;
    }
    QVERIFY(fake.errors.isEmpty());
    // The plugin reports its own version 4, not the host's maximum, even in the row with 9. The
    // record holds one mechanism.
    QCOMPARE(version, 4);
    QCOMPARE(count, 1);
    QVERIFY(plug);
    QCOMPARE(QByteArray(plug->mech_name), QByteArray("XOAUTH2"));
    QCOMPARE(plug->max_ssf, 0u);
    QCOMPARE(plug->security_flags, 0x30u);
    QCOMPARE(plug->features, 0x22u);
    // The record declares no required prompts.
    QCOMPARE(plug->required_prompts, nullptr);
    QCOMPARE(plug->glob_context, nullptr);
    QVERIFY(plug->mech_new && plug->mech_step && plug->mech_dispose);
    // Only the three connection operations are filled in; the optional hooks stay null.
    QVERIFY(!plug->mech_free && !plug->idle && !plug->spare_fptr1 && !plug->spare_fptr2);
}

// Edge values the mechanism must copy unchanged: an empty name or token; bytes such as '=', ',',
// \x02 and \x7f; and printf directives like %s and %n that must not be interpreted. None of them
// contains \x01, which fieldSeparatorRefused covers. The 4000-byte token gives a large response.
void Xoauth2MechanismTest::callbacks_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("token");

    QTest::newRow("short") << QByteArray("abc") << QByteArray("t");
    QTest::newRow("typical") << QByteArray("jane.doe@gmail.com") << QByteArray("ya29.a0AfH6SMB-x_y");
    QTest::newRow("empty token") << QByteArray("jane@example.org") << QByteArray("");
    QTest::newRow("empty name") << QByteArray("") << QByteArray("tok");
    QTest::newRow("verbatim bytes") << QByteArray("a=b,c\x02") << QByteArray("t o\x7fk%s%n");
    QTest::newRow("long token") << QByteArray("u") << QByteArray(4000, 'z');
}

void Xoauth2MechanismTest::callbacks()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, token);

    FakeUtils fake;
    // The callbacks get pointers into the fetched arrays, which live until the end of the slot.
    fake.setSimple(SASL_CB_AUTHNAME, name.constData());
    fake.setSimple(SASL_CB_PASS, token.constData());
    Connection conn(fake);
    QVERIFY(conn.open());

    // A null prompt list is acceptable here because every value comes from a callback.
    QCOMPARE(conn.step(nullptr), SASL_OK);
    const QByteArray expected = response(name, token);
    QCOMPARE(conn.output(), expected);
    // For the "short" row this is 20 + 3 + 1 = 24 bytes.
    QCOMPARE(conn.outlen, unsigned(20 + name.size() + token.size()));
    // The buffer carries a terminating NUL one byte past outlen, and the fake's block is exactly
    // that size, outlen + 1.
    QCOMPARE(conn.out[conn.outlen], '\0');
    QCOMPARE(fake.sizeOf(conn.out), size_t(conn.outlen + 1));
    // The name is requested before the token.
    QCOMPARE(conn.trace, lines({"Requesting authID!", "Requesting token!"}));
    QVERIFY(fake.errors.isEmpty());

    QCOMPARE(s_canon.calls, 1);
    QCOMPARE(s_canon.in, name);
    // canon_user gets length 0 and both the AUTHID and AUTHZID flags, so the one name serves as
    // both identities.
    QCOMPARE(s_canon.len, 0u);
    QCOMPARE(s_canon.flags, unsigned(SASL_CU_AUTHID | SASL_CU_AUTHZID));

    // One step completes the exchange, and no security layer is set up: no buffer limit, no
    // strength, and no encode or decode hooks.
    QCOMPARE(conn.oparams.doneflag, 1u);
    QCOMPARE(conn.oparams.maxoutbuf, 0u);
    QCOMPARE(conn.oparams.mech_ssf, 0u);
    QVERIFY(!conn.oparams.encode && !conn.oparams.decode);
    QVERIFY(!conn.oparams.encode_context && !conn.oparams.decode_context);
    QCOMPARE(conn.oparams.param_version, 0);
}

// Rows in which at least one value must be prompted for. The case with no prompt at all is covered
// by callbacks.
void Xoauth2MechanismTest::prompts_data()
{
    QTest::addColumn<bool>("nameByPrompt");
    QTest::addColumn<bool>("tokenByPrompt");

    QTest::newRow("both") << true << true;
    QTest::newRow("token only") << false << true;
    QTest::newRow("name only") << true << false;
}

void Xoauth2MechanismTest::prompts()
{
    QFETCH(bool, nameByPrompt);
    QFETCH(bool, tokenByPrompt);

    FakeUtils fake;
    // With SASL_INTERACT registered for an id, the first step is expected to stop and ask for that
    // value in a prompt list.
    if (nameByPrompt)
        fake.setCallback(SASL_CB_AUTHNAME, SASL_INTERACT);
    else
        fake.setSimple(SASL_CB_AUTHNAME, "cb-name");
    if (tokenByPrompt)
        fake.setCallback(SASL_CB_PASS, SASL_INTERACT);
    else
        fake.setSimple(SASL_CB_PASS, "cb-token");
    Connection conn(fake);
    QVERIFY(conn.open());

    sasl_interact_t *prompts = nullptr;
    // The first step only builds prompts. It returns SASL_INTERACT with no output and the exchange
    // not done, and "filling prompts!" follows the two requests in the trace.
    QCOMPARE(conn.step(&prompts), SASL_INTERACT);
    QCOMPARE(conn.out, nullptr);
    QCOMPARE(conn.outlen, 0u);
    QCOMPARE(conn.oparams.doneflag, 0u);
    QCOMPARE(conn.trace, lines({"Requesting authID!", "Requesting token!", "filling prompts!"}));
    QVERIFY(prompts);

    // What each prompt entry must carry. The name entry, when present, comes before the token
    // entry.
    struct Expected {
        unsigned long id;
        const char *challenge;
        const char *prompt;
    };
    QList<Expected> expected;
    if (nameByPrompt)
        expected.append({SASL_CB_AUTHNAME, "Authentication Name", "Please enter your authentication name"});
    if (tokenByPrompt)
        expected.append({SASL_CB_PASS, "Password", "Please enter OAuth token"});
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(prompts[i].id, expected[i].id);
        QCOMPARE(QByteArray(prompts[i].challenge), QByteArray(expected[i].challenge));
        QCOMPARE(QByteArray(prompts[i].prompt), QByteArray(expected[i].prompt));
        // Entries arrive with no default and no answer.
        QCOMPARE(prompts[i].defresult, nullptr);
        QCOMPARE(prompts[i].result, nullptr);
    }
    // The list ends right after the expected entries, so values supplied by callbacks get no
    // prompt.
    QCOMPARE(prompts[expected.size()].id, ulong(SASL_CB_LIST_END));

    // The host answers; the next step uses the answers and frees the list.
    const QByteArray name = "prompt-name";
    const QByteArray token = "prompt-token";
    // Answers every entry up to the terminator. result points into name or token, which stay alive
    // until the step that reads them, and len is the answer's length.
    for (sasl_interact_t *p = prompts; p->id != SASL_CB_LIST_END; ++p) {
        const QByteArray &answer = p->id == SASL_CB_PASS ? token : name;
        p->result = answer.constData();
        p->len = unsigned(answer.size());
    }
    // The address is kept because the next step sets prompts to null; fake.live then shows that
    // the list block was freed.
    const void *list = prompts;
    QCOMPARE(conn.step(&prompts), SASL_OK);
    QCOMPARE(prompts, nullptr);
    QVERIFY(!fake.live.contains(list));
    // Prompted values come from the answers; the others still come from the callbacks.
    QCOMPARE(conn.output(), response(nameByPrompt ? name : "cb-name", tokenByPrompt ? token : "cb-token"));
    QCOMPARE(conn.oparams.doneflag, 1u);
    QVERIFY(fake.errors.isEmpty());
}

// A value needs a prompt, but the host passes no place for the prompt list. The step fails with
// SASL_BADPARAM, produces no output, and reports one parameter error from the common helper code.
void Xoauth2MechanismTest::nullPromptPointer()
{
    FakeUtils fake;
    fake.setSimple(SASL_CB_AUTHNAME, "name");
    fake.setCallback(SASL_CB_PASS, SASL_INTERACT);
    Connection conn(fake);
    QVERIFY(conn.open());

    QCOMPARE(conn.step(nullptr), SASL_BADPARAM);
    QCOMPARE(conn.out, nullptr);
    QCOMPARE(conn.trace, lines({
                             "Requesting authID!",
                             "Requesting token!",
                             "filling prompts!",
                             "filling prompts failed FAILED!",
                         }));
    QCOMPARE(fake.errors.size(), 1);
    // Only the prefix is compared, because a line number follows it.
    QVERIFY(fake.errors.at(0).startsWith("Parameter Error in src/saslplugin/plugin_common near line "));
}

// An authid already present in oparams is used as is. The name callback is never called and no
// "Requesting authID!" line appears, while canon_user and the response get the preset text.
void Xoauth2MechanismTest::presetAuthid()
{
    FakeUtils fake;
    fake.setSimple(SASL_CB_AUTHNAME, "not-asked");
    fake.setSimple(SASL_CB_PASS, "tok");
    Connection conn(fake);
    QVERIFY(conn.open());

    QByteArray preset = "preset@example.org";
    conn.oparams.authid = preset.constData();
    QCOMPARE(conn.step(nullptr), SASL_OK);
    QCOMPARE(conn.trace, lines({"Requesting token!"}));
    QCOMPARE(fake.simpleAnswers.value(SASL_CB_AUTHNAME).calls, 0);
    QCOMPARE(s_canon.in, preset);
    QCOMPARE(conn.output(), response(preset, "tok"));
    // 20 + 18 + 3 = 41 bytes.
    QCOMPARE(conn.outlen, unsigned(20 + preset.size() + 3));
    // Only the step's own copy of the name was freed; the host's text is untouched.
    QCOMPARE(fake.foreignFrees, 0);
    QCOMPARE(preset, QByteArray("preset@example.org"));
}

// A \x01 anywhere in the name or token would end a field early; the first row would forge a second
// auth field. The octal \001 keeps the following 'a' out of the escape. In the last row the bad
// name is preset in oparams rather than asked for.
void Xoauth2MechanismTest::fieldSeparatorRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("preset"); // the name set by an earlier step

    QTest::newRow("second field in the name") << QByteArray("eve\001auth=Bearer stolen") << QByteArray("T") << false;
    QTest::newRow("separator leading the name") << QByteArray("\x01") << QByteArray("T") << false;
    QTest::newRow("separator in the token") << QByteArray("eve") << QByteArray("T\001x=y") << false;
    QTest::newRow("separator ending the token") << QByteArray("eve") << QByteArray("T\x01") << false;
    QTest::newRow("separator in a preset name") << QByteArray("eve\x01x") << QByteArray("T") << true;
}

void Xoauth2MechanismTest::fieldSeparatorRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, token);
    QFETCH(bool, preset);

    FakeUtils fake;
    fake.setSimple(SASL_CB_AUTHNAME, name.constData());
    fake.setSimple(SASL_CB_PASS, token.constData());
    Connection conn(fake);
    QVERIFY(conn.open());
    // The same text is also given to the name callback, but with a preset authid that callback is
    // not asked.
    if (preset)
        conn.oparams.authid = name.constData();

    // The value is refused before canon_user is called and before any output. The one error comes
    // from the mechanism's own source, and the pattern is anchored so nothing else may be
    // appended.
    QCOMPARE(conn.step(nullptr), SASL_BADPARAM);
    QCOMPARE(conn.out, nullptr);
    QCOMPARE(conn.outlen, 0u);
    QCOMPARE(conn.oparams.doneflag, 0u);
    QCOMPARE(s_canon.calls, 0);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Parameter Error in src/saslplugin/xoauth2plugin near line \\d+$"))
                 .match(QString::fromUtf8(fake.errors.at(0)))
                 .hasMatch(),
             fake.errors.at(0).constData());
    // The step's copy of a preset name is freed, the host's own text untouched.
    QCOMPARE(fake.foreignFrees, 0);
}

// Each value selects one change to the common setup in failures(); it is stored in an int column.
enum Scenario {
    TooWeak,
    SsfEqual,
    NoName,
    NoToken,
    TokenWithoutText,
    CanonFails,
    BufferFails,
    PromptListFails,
};

// error holds a pattern for the single reported error, or is empty when no error may be reported.
// trace is the whole expected stderr of the step.
void Xoauth2MechanismTest::failures_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("error"); // regex; empty: none
    QTest::addColumn<QByteArray>("trace");

    const QByteArray asked = lines({"Requesting authID!", "Requesting token!"});
    // The strength check comes before anything is requested, so the trace is empty.
    QTest::newRow("min ssf above external") << int(TooWeak) << int(SASL_TOOWEAK)
                                            << QStringLiteral("^SSF requested of XOAUTH2 plugin$") << QByteArray();
    // A minimum strength equal to the external one is accepted, and the exchange runs normally.
    QTest::newRow("min ssf equal to external") << int(SsfEqual) << int(SASL_OK) << QString() << asked;
    // A failing name callback stops the step before the token is requested, and the failure is not
    // reported through the utility table.
    QTest::newRow("no name") << int(NoName) << int(SASL_FAIL) << QString()
                             << lines({"Requesting authID!", "_plug_get_authid FAILED!"});
    QTest::newRow("no token") << int(NoToken) << int(SASL_FAIL) << QString()
                              << asked + lines({"_plug_get_simple FAILED!"});
    // A token callback that answers without text is a parameter error from the common helper code.
    QTest::newRow("token callback without text")
        << int(TokenWithoutText) << int(SASL_BADPARAM)
        << QStringLiteral("^Parameter Error in src/saslplugin/plugin_common near line \\d+$")
        << asked + lines({"_plug_get_simple FAILED!"});
    // canon_user's own result is returned unchanged, and nothing is reported.
    QTest::newRow("canon_user fails") << int(CanonFails) << int(SASL_BADPROT) << QString()
                                      << asked + lines({"canon user FAILED!"});
    QTest::newRow("no memory for the response")
        << int(BufferFails) << int(SASL_NOMEM)
        << QStringLiteral("^Out of Memory in src/saslplugin/plugin_common near line \\d+$")
        << asked + lines({"_plug_buf_alloc FAILED!"});
    QTest::newRow("no memory for the prompts")
        << int(PromptListFails) << int(SASL_NOMEM)
        << QStringLiteral("^Out of Memory in src/saslplugin/plugin_common near line \\d+$")
        << asked + lines({"filling prompts!", "filling prompts failed FAILED!"});
}

void Xoauth2MechanismTest::failures()
{
    QFETCH(int, scenario);
    QFETCH(int, expected);
    QFETCH(QString, error);
    QFETCH(QByteArray, trace);

    // A baseline in which the step would succeed; each scenario then changes one thing.
    FakeUtils fake;
    fake.setSimple(SASL_CB_AUTHNAME, "name");
    fake.setSimple(SASL_CB_PASS, "token");
    Connection conn(fake);
    QVERIFY(conn.open());
    sasl_interact_t *prompts = nullptr;

    switch (scenario) {
    case TooWeak:
        // The mechanism itself adds no strength (max_ssf 0), so any minimum above the external
        // strength is too weak.
        conn.params.props.min_ssf = 1;
        conn.params.external_ssf = 0;
        break;
    case SsfEqual:
        // Equal values pass the check; the number itself is arbitrary.
        conn.params.props.min_ssf = 56;
        conn.params.external_ssf = 56;
        break;
    case NoName:
        fake.setCallback(SASL_CB_AUTHNAME, SASL_FAIL);
        break;
    case NoToken:
        fake.setCallback(SASL_CB_PASS, SASL_FAIL);
        break;
    case TokenWithoutText:
        // The callback exists but gives no text.
        fake.setSimple(SASL_CB_PASS, nullptr);
        break;
    case CanonFails:
        s_canonResult = SASL_BADPROT;
        break;
    case BufferFails:
        // The next allocation fails, and the trace shows it is the response buffer.
        fake.failAllocation = fake.allocations;
        break;
    case PromptListFails:
        fake.setCallback(SASL_CB_PASS, SASL_INTERACT);
        // The token needs a prompt, and the next allocation, the prompt list, fails.
        fake.failAllocation = fake.allocations;
        break;
    }

    // Every scenario passes a prompt pointer, so only PromptListFails could be asked to fill it.
    QCOMPARE(conn.step(&prompts), expected);
    QCOMPARE(conn.trace, trace);
    if (error.isEmpty()) {
        QVERIFY(fake.errors.isEmpty());
    } else {
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(QRegularExpression(error).match(QString::fromUtf8(fake.errors.at(0))).hasMatch(),
                 fake.errors.at(0).constData());
    }
    // Only SsfEqual succeeds, and it produces the baseline response.
    if (expected == SASL_OK) {
        QCOMPARE(conn.output(), response("name", "token"));
        return;
    }
    // Every failure leaves no output, the exchange not done, and no prompt list for the host.
    QCOMPARE(conn.out, nullptr);
    QCOMPARE(conn.outlen, 0u);
    QCOMPARE(conn.oparams.doneflag, 0u);
    QCOMPARE(prompts, nullptr);
}

// The connection is built but not opened. The first allocation in mech_new fails, which must leave
// context null and report one out-of-memory error from the mechanism's own source. With context
// null, the destructor skips dispose.
void Xoauth2MechanismTest::newWithoutMemory()
{
    FakeUtils fake;
    Connection conn(fake);
    QVERIFY(conn.plug);
    fake.failAllocation = fake.allocations;
    QCOMPARE(conn.plug->mech_new(nullptr, &conn.params, &conn.context), SASL_NOMEM);
    QCOMPARE(conn.context, nullptr);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Out of Memory in src/saslplugin/xoauth2plugin near line \\d+$"))
                 .match(QString::fromUtf8(fake.errors.at(0)))
                 .hasMatch(),
             fake.errors.at(0).constData());

    // Disposing of no context is harmless.
    conn.plug->mech_dispose(nullptr, fake.utils());
}

// Whenever fake.secret is set to a token no longer in use, leftSecrets must be empty after the
// next step. Token lengths of 22, 213, 11 and 426 make the response grow, shrink, fail to grow,
// and then succeed again.
void Xoauth2MechanismTest::tokenLeavesNoTrace()
{
    FakeUtils fake;
    const QByteArray first = "first-token-0123456789";
    const QByteArray second = "second-token-" + QByteArray(200, 'x');
    const QByteArray third = "third-token";
    fake.setSimple(SASL_CB_AUTHNAME, "name");
    fake.setSimple(SASL_CB_PASS, first.constData());
    {
        Connection conn(fake);
        QVERIFY(conn.open());
        // With name "name", the first response is 20 + 4 + 22 = 46 bytes.
        QCOMPARE(conn.step(nullptr), SASL_OK);

        // A longer response grows the buffer: the block it moves away from holds no token.
        fake.secret = first;
        fake.setSimple(SASL_CB_PASS, second.constData());
        // 20 + 4 + 213 = 237 bytes, more than the first block holds.
        QCOMPARE(conn.step(nullptr), SASL_OK);
        QCOMPARE(conn.output(), response("name", second));
        QVERIFY(fake.leftSecrets.isEmpty());

        // A shorter one leaves nothing of the longer one behind it in the buffer.
        fake.setSimple(SASL_CB_PASS, third.constData());
        // 35 bytes, so the block stays larger than outlen. The search covers the whole block, past
        // the NUL, for the 12 bytes of "second-token".
        QCOMPARE(conn.step(nullptr), SASL_OK);
        QCOMPARE(conn.output(), response("name", third));
        const size_t size = fake.sizeOf(conn.out);
        QVERIFY(size > conn.outlen);
        QVERIFY(!memmem(conn.out, size, "second-token", 12));

        // Failed growth: the old block is erased and freed. (The step's first allocation is its
        // copy of the authentication id that canon_user set; the second one is the growth.)
        fake.secret = third;
        // 20 + 4 + 426 = 450 bytes, more than the 237-byte block.
        const QByteArray longer = second + second;
        fake.setSimple(SASL_CB_PASS, longer.constData());
        fake.failAllocation = fake.allocations + 1;
        // There is no "Requesting authID!" line, because the name that canon_user set in an
        // earlier step is reused.
        QCOMPARE(conn.step(nullptr), SASL_NOMEM);
        QCOMPARE(conn.trace, lines({"Requesting token!", "_plug_buf_alloc FAILED!"}));
        QVERIFY(fake.leftSecrets.isEmpty());
        // The following successful step with second needs a new buffer, and the dispose at the end
        // of the scope must wipe it.
        fake.secret = second;

        fake.setSimple(SASL_CB_PASS, second.constData());
        QCOMPARE(conn.step(nullptr), SASL_OK);
        // Disposed of at the end of this scope, with the second token in its buffer.
    }
    // After dispose, no block is left live and no foreign free has been counted.
    QVERIFY(fake.leftSecrets.isEmpty());
    QVERIFY(fake.live.isEmpty());
    QCOMPARE(fake.foreignFrees, 0);
}

QTEST_GUILESS_MAIN(Xoauth2MechanismTest)
#include "tst_xoauth2mechanism.moc"
