/*
 * Test doubles for a SASL plug-in: the built module loaded once through dlopen, a libsasl2 utility
 * table whose function pointers lead to file-local fakes, and a capture of standard error. The
 * FakeUtils constructor stores the instance in a file-level pointer that every fake reads, so
 * there can be only one at a time and every call through its table must happen while it lives. The
 * allocation fakes keep a map of live blocks with their sizes, count allocations so that a chosen
 * one fails, and scan each block that is freed or moved away for the configured secret.
 */
#include "fakeutils.h"


#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace SaslTest {

Module &Module::instance()
{
    // A function-local static: the module is loaded once, on first use, and stays loaded.
    static Module module;
    return module;
}

Module::Module()
{
    // RTLD_NOW resolves every symbol at load time, so an unresolved one shows up as a load error
    // kept for loadError().
    m_handle = dlopen(VANTREL_SASL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error = dlerror();
}

void *Module::symbol(const char *name) const
{
    // If loading failed, every lookup gives nullptr.
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

namespace {

FakeUtils *s_current = nullptr;

bool holdsSecret(const void *block, size_t size)
{
    const QByteArray &secret = s_current->secret;
    // An empty secret never matches, and a block shorter than the secret cannot hold it.
    return !secret.isEmpty() && size >= size_t(secret.size())
        && memmem(block, size, secret.constData(), size_t(secret.size())) != nullptr;
}

void noteIfSecret(const void *block, size_t size)
{
    if (holdsSecret(block, size))
        s_current->leftSecrets.append(QByteArray(static_cast<const char *>(block), int(size)));
}

bool allocationFails()
{
    // Compares before incrementing, so indices count from 0 over every malloc, calloc and realloc
    // call, failed ones included. Example: allocations 5 and failAllocation 5 make this call fail
    // and leave allocations at 6. With -1 no call fails, since the count starts at 0 and only
    // grows.
    return s_current->allocations++ == s_current->failAllocation;
}

void *fakeMalloc(size_t size)
{
    if (allocationFails())
        return nullptr;
    // A zero-size request still gets a 1-byte block, so a distinct non-null pointer is recorded.
    void *p = std::malloc(size ? size : 1);
    s_current->live.insert(p, size);
    return p;
}

void *fakeCalloc(size_t count, size_t size)
{
    // Goes through fakeMalloc so the call is counted and can be made to fail like any other.
    void *p = fakeMalloc(count * size);
    if (p)
        memset(p, 0, count * size);
    return p;
}

// Always moves the block, so that what the old block held can be inspected when it goes.
void *fakeRealloc(void *old, size_t size)
{
    if (!old)
        return fakeMalloc(size);
    if (allocationFails())
        return nullptr;
    // A pointer not in the live map gives size 0, so nothing is copied from it.
    const size_t oldSize = s_current->live.value(old, 0);
    void *p = std::malloc(size ? size : 1);
    memcpy(p, old, std::min(oldSize, size));
    // The old block is scanned before being freed, so a secret still in it ends up in leftSecrets.
    noteIfSecret(old, oldSize);
    s_current->live.remove(old);
    std::free(old);
    s_current->live.insert(p, size);
    return p;
}

void fakeFree(void *p)
{
    if (!p)
        return;
    // Pointers that did not come from this table are counted and never passed to std::free.
    if (!s_current->live.contains(p)) {
        ++s_current->foreignFrees;
        return;
    }
    noteIfSecret(p, s_current->live.value(p));
    s_current->live.remove(p);
    std::free(p);
}

void fakeErase(char *buf, unsigned len)
{
    memset(buf, 0, len);
}

int fakeGetcallback(sasl_conn_t *, unsigned long id, sasl_callback_ft *proc, void **context)
{
    // An id without a registered entry gives a default Callback, whose code is SASL_FAIL.
    const FakeUtils::Callback cb = s_current->callbacks.value(id);
    *proc = cb.code == SASL_OK ? cb.proc : nullptr;
    *context = cb.code == SASL_OK ? cb.context : nullptr;
    return cb.code;
}

int fakeSimple(void *, int id, const char **result, unsigned *len)
{
    // operator[] creates an entry for an unknown id, answering SASL_OK with no text.
    FakeUtils::SimpleAnswer &answer = s_current->simpleAnswers[static_cast<unsigned long>(id)];
    ++answer.calls;
    *result = answer.value;
    // The length is written only when the caller asks for it and there is text.
    if (len && answer.value)
        *len = unsigned(strlen(answer.value));
    return answer.code;
}

QByteArray format(const char *fmt, va_list args)
{
    char text[2048];
    // Messages longer than 2047 characters are cut short.
    vsnprintf(text, sizeof(text), fmt, args);
    return QByteArray(text);
}

void fakeSeterror(sasl_conn_t *, unsigned, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    s_current->errors.append(format(fmt, args));
    va_end(args);
}

void fakeLog(sasl_conn_t *, int level, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    s_current->logs.append({level, format(fmt, args)});
    va_end(args);
}

} // namespace

FakeUtils::FakeUtils()
{
    Q_ASSERT(!s_current);
    s_current = this;
    // Zeroing leaves every table entry not set below as null.
    memset(&m_utils, 0, sizeof(m_utils));
    m_utils.version = SASL_UTILS_VERSION;
    // conn holds this instance's address, which host callbacks can compare against.
    m_utils.conn = reinterpret_cast<sasl_conn_t *>(this);
    m_utils.malloc = fakeMalloc;
    m_utils.calloc = fakeCalloc;
    m_utils.realloc = fakeRealloc;
    m_utils.free = fakeFree;
    m_utils.erasebuffer = fakeErase;
    m_utils.getcallback = fakeGetcallback;
    m_utils.seterror = fakeSeterror;
    m_utils.log = fakeLog;
}

FakeUtils::~FakeUtils()
{
    // Blocks still live are freed here, without a secret scan, so no block carries over to the
    // next test.
    for (auto it = live.cbegin(); it != live.cend(); ++it)
        std::free(const_cast<void *>(it.key()));
    s_current = nullptr;
}

FakeUtils *FakeUtils::current()
{
    return s_current;
}

void FakeUtils::setSimple(unsigned long id, const char *value, int code)
{
    // Setting an answer also resets its call count to 0.
    simpleAnswers[id] = SimpleAnswer{code, value, 0};
    setCallback(id, SASL_OK, SaslTest::callback(&fakeSimple));
}

StderrCapture::StderrCapture()
{
    // The file is unlinked at once: it stays usable through the open descriptor but has no name.
    char name[] = "/tmp/saslplugin-stderr-XXXXXX";
    m_file = mkstemp(name);
    unlink(name);
    // Flushing first sends text already buffered to the old standard error, not into the file.
    fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    dup2(m_file, STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    finish();
}

QByteArray StderrCapture::finish()
{
    // A second call, including the one from the destructor, returns the text read the first time.
    if (m_saved < 0)
        return m_text;
    fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
    // Rewinds so everything written during the capture is read back.
    lseek(m_file, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(m_file, buf, sizeof(buf))) > 0)
        m_text.append(buf, int(n));
    close(m_file);
    m_file = -1;
    return m_text;
}

} // namespace SaslTest
