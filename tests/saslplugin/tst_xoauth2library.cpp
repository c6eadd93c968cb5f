// The module as hosts meet it: loaded by the real Cyrus SASL client library from a plug-in path
// that holds only this module, and driven through sasl_client_start.
#include <QTest>

#include <sasl/sasl.h>

#include <cstring>

namespace {

// Answers the library's SASL_CB_GETPATH query with the build-time plug-in directory, so mechanism
// modules are looked for only there. The context argument is ignored.
int pluginPath(void *, const char **path)
{
    *path = VANTREL_SASL_PLUGIN_PATH;
    return SASL_OK;
}

// This simple-text callback is shared by the name and token entries. The context pointer is the
// value itself, handed back with its strlen length when the library asks for one. Any id other
// than name or token fails with SASL_FAIL. The context must stay NUL-terminated and alive for as
// long as the connection may call back.
int simpleValue(void *context, int id, const char **result, unsigned *len)
{
    if (id != SASL_CB_AUTHNAME && id != SASL_CB_PASS)
        return SASL_FAIL;
    *result = static_cast<const char *>(context);
    if (len)
        *len = unsigned(strlen(*result));
    return SASL_OK;
}

using Callback = int (*)(void);
// sasl_callback_t keeps every callback as int(*)(void). Casting through void(*)() fits the real
// signature into that slot, and the library calls it with the signature that matches its id.
template<typename F>
Callback asCallback(F *f)
{
    return reinterpret_cast<Callback>(reinterpret_cast<void (*)()>(f));
}

// Builds the expected mechanism output: 20 fixed bytes around the name and token. For example,
// name "abc" and token "t" give 5+3+1+12+1+2 = 24 bytes.
QByteArray response(const QByteArray &name, const QByteArray &token)
{
    return "user=" + name + "\x01" + "auth=Bearer " + token + "\x01\x01";
}

// A connection to a made-up IMAP server; the mechanism never talks to it.
struct Client {
    sasl_conn_t *conn = nullptr;
    // Opens a client connection with per-connection callbacks. On failure conn is left null, which
    // each test checks before going on. The callbacks array must outlive the Client.
    explicit Client(const sasl_callback_t *callbacks)
    {
        if (sasl_client_new("imap", "mail.example", nullptr, nullptr, callbacks, 0, &conn) != SASL_OK)
            conn = nullptr;
    }
    // Disposes the connection only if it was opened, so a failed sasl_client_new is not disposed.
    ~Client()
    {
        if (conn)
            sasl_dispose(&conn);
    }
};

} // namespace

class Xoauth2LibraryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void listed();
    void callbacks_data();
    void callbacks();
    void prompts_data();
    void prompts();
};

void Xoauth2LibraryTest::initTestCase()
{
    // Static, so the global callback array stays valid for the whole process after
    // sasl_client_init receives it.
    static const sasl_callback_t global[] = {
        {SASL_CB_GETPATH, asCallback(&pluginPath), nullptr},
        {SASL_CB_LIST_END, nullptr, nullptr},
    };
    // Every Client depends on this init succeeding. cleanupTestCase pairs it with
    // sasl_client_done.
    QCOMPARE(sasl_client_init(global), SASL_OK);
}

void Xoauth2LibraryTest::cleanupTestCase()
{
    sasl_client_done();
}

void Xoauth2LibraryTest::listed()
{
    // Name and token by interaction.
    const sasl_callback_t callbacks[] = {
        {SASL_CB_AUTHNAME, nullptr, nullptr},
        {SASL_CB_PASS, nullptr, nullptr},
        {SASL_CB_LIST_END, nullptr, nullptr},
    };
    Client client(callbacks);
    QVERIFY(client.conn);
    const char *list = nullptr;
    unsigned len = 0;
    int count = 0;
    // An empty prefix and suffix with a space separator yield a flat list. That list is split
    // using len rather than a NUL terminator.
    QCOMPARE(sasl_listmech(client.conn, nullptr, "", " ", "", &list, &len, &count), SASL_OK);
    const QList<QByteArray> mechs = QByteArray(list, int(len)).split(' ');
    // Besides XOAUTH2, only EXTERNAL is accepted in the loop below, since the client library
    // offers it without a plug-in.
    QVERIFY2(mechs.contains("XOAUTH2"), list);
    // Only this module was loaded from the plug-in path.
    for (const QByteArray &mech : mechs)
        QVERIFY2(mech == "XOAUTH2" || mech == "EXTERNAL", mech.constData());
}

void Xoauth2LibraryTest::callbacks_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("result"); // of sasl_client_start

    QTest::newRow("typical") << QByteArray("jane.doe@gmail.com") << QByteArray("ya29.a0AfH6SMBx-Token_42") << SASL_OK;
    QTest::newRow("short") << QByteArray("abc") << QByteArray("t") << SASL_OK;
    QTest::newRow("empty token") << QByteArray("jane@example.org") << QByteArray("") << SASL_OK;
    // 0x01 separates the fields of the response: a name or token holding it would start another.
    QTest::newRow("second field in the name") << QByteArray("eve\001auth=Bearer stolen") << QByteArray("T") << SASL_BADPARAM;
    QTest::newRow("separator in the token") << QByteArray("eve@example.org") << QByteArray("T\001user=mallory") << SASL_BADPARAM;
    // Even a trailing 0x01 at the end of each value is refused, not only one in the middle.
    QTest::newRow("separator ending both") << QByteArray("eve\x01") << QByteArray("T\x01") << SASL_BADPARAM;
}

void Xoauth2LibraryTest::callbacks()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, token);
    QFETCH(int, result);

    // The token callback is registered in the simple-text form under SASL_CB_PASS.
    const sasl_callback_t callbacks[] = {
        {SASL_CB_AUTHNAME, asCallback(&simpleValue), name.data()},
        {SASL_CB_PASS, asCallback(&simpleValue), token.data()},
        {SASL_CB_LIST_END, nullptr, nullptr},
    };
    Client client(callbacks);
    QVERIFY(client.conn);

    sasl_interact_t *prompts = nullptr;
    const char *out = nullptr;
    unsigned outlen = 0;
    const char *mech = nullptr;
    // Both values come from callbacks, so a single start call finishes without prompts. A rejected
    // start must leave the output empty and report a parameter error.
    QCOMPARE(sasl_client_start(client.conn, "XOAUTH2", &prompts, &out, &outlen, &mech), result);
    if (result != SASL_OK) {
        QCOMPARE(QByteArray(out, int(outlen)), QByteArray());
        QVERIFY(QByteArray(sasl_errdetail(client.conn)).contains("Parameter Error"));
        return;
    }
    QCOMPARE(QByteArray(mech), QByteArray("XOAUTH2"));
    QCOMPARE(prompts, nullptr);
    QCOMPARE(QByteArray(out, int(outlen)), response(name, token));
    // The explicit length check catches a response with extra bytes after a matching prefix that
    // the content comparison might otherwise mask.
    QCOMPARE(outlen, unsigned(20 + name.size() + token.size()));

    const void *user = nullptr;
    // After start, the SASL_USERNAME property carries the authentication name that was supplied.
    QCOMPARE(sasl_getprop(client.conn, SASL_USERNAME, &user), SASL_OK);
    QCOMPARE(QByteArray(static_cast<const char *>(user)), name);
}

void Xoauth2LibraryTest::prompts_data()
{
    QTest::addColumn<bool>("nameCallback");

    QTest::newRow("name and token by prompt") << false;
    QTest::newRow("token by prompt") << true;
}

void Xoauth2LibraryTest::prompts()
{
    QFETCH(bool, nameCallback);

    // A callback without a function: the host answers that value through a prompt.
    QByteArray callbackName = "callback-user@example.org";
    // A null function for a known id makes the library ask for that value through a prompt rather
    // than a callback.
    const sasl_callback_t callbacks[] = {
        {SASL_CB_AUTHNAME, nameCallback ? asCallback(&simpleValue) : nullptr,
         nameCallback ? callbackName.data() : nullptr},
        {SASL_CB_PASS, nullptr, nullptr},
        {SASL_CB_LIST_END, nullptr, nullptr},
    };
    Client client(callbacks);
    QVERIFY(client.conn);

    sasl_interact_t *prompts = nullptr;
    const char *out = nullptr;
    unsigned outlen = 0;
    const char *mech = nullptr;
    // The first start stops with SASL_INTERACT and hands back a prompt array ending in
    // SASL_CB_LIST_END.
    QCOMPARE(sasl_client_start(client.conn, "XOAUTH2", &prompts, &out, &outlen, &mech), SASL_INTERACT);
    QVERIFY(prompts);

    QList<unsigned long> ids;
    const QByteArray name = "prompted-user@example.org";
    const QByteArray token = "prompted.token";
    for (sasl_interact_t *p = prompts; p->id != SASL_CB_LIST_END; ++p) {
        ids.append(p->id);
        // Token for the PASS prompt, name for any other. The answers point into QByteArrays that
        // stay alive until the second start reads them.
        const QByteArray &answer = p->id == SASL_CB_PASS ? token : name;
        if (p->id == SASL_CB_PASS) {
            QCOMPARE(QByteArray(p->challenge), QByteArray("Password"));
            QCOMPARE(QByteArray(p->prompt), QByteArray("Please enter OAuth token"));
        } else {
            QCOMPARE(QByteArray(p->challenge), QByteArray("Authentication Name"));
            QCOMPARE(QByteArray(p->prompt), QByteArray("Please enter your authentication name"));
        }
        p->result = answer.constData();
        p->len = unsigned(answer.size());
    }
    // Only ids without a callback function get a prompt, and the name comes before the token.
    if (nameCallback)
        QCOMPARE(ids, QList<unsigned long>{SASL_CB_PASS});
    else
        QCOMPARE(ids, (QList<unsigned long>{SASL_CB_AUTHNAME, SASL_CB_PASS}));

    // The same prompts pointer, now filled in, is passed back so the mechanism can read the
    // answers and finish.
    QCOMPARE(sasl_client_start(client.conn, "XOAUTH2", &prompts, &out, &outlen, &mech), SASL_OK);
    QCOMPARE(prompts, nullptr);
    // When a name callback exists, its value is used rather than the prompted name.
    const QByteArray expected = response(nameCallback ? callbackName : name, token);
    QCOMPARE(QByteArray(out, int(outlen)), expected);
    QCOMPARE(outlen, unsigned(expected.size()));
}

// Qt Test runs initTestCase before the data-driven slots and cleanupTestCase after them.
QTEST_GUILESS_MAIN(Xoauth2LibraryTest)
#include "tst_xoauth2library.moc"
