// A stand-in for the utility table libsasl2 hands to a plug-in, and access to the built module.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <sasl/sasl.h>
#include <sasl/saslplug.h>

#include "plugin_common.h"
#include "xoauth2plugin.h"

namespace SaslTest {

/// A host callback in the generic form of the callback tables.
template<typename F>
sasl_callback_ft callback(F *f)
{
    return reinterpret_cast<sasl_callback_ft>(reinterpret_cast<void (*)()>(f));
}

/// The module as the tests load it (dlopen of the built libmossfenxoauth2.so).
class Module
{
public:
    static Module &instance();
    /// The exported symbol @p name, or nullptr.
    void *symbol(const char *name) const;
    template<typename F>
    F *function(const char *name) const
    {
        return reinterpret_cast<F *>(symbol(name));
    }
    QByteArray loadError() const { return m_error; }

private:
    Module();
    void *m_handle = nullptr;
    QByteArray m_error;
};

#define SASL_MODULE_FN(name) (*SaslTest::Module::instance().function<decltype(name)>(#name))

/// A utility table with tracked allocations, recorded error reports and log lines, and scripted
/// host callbacks. One instance at a time; it must outlive the calls made with its table.
class FakeUtils
{
public:
    FakeUtils();
    ~FakeUtils();
    FakeUtils(const FakeUtils &) = delete;
    FakeUtils &operator=(const FakeUtils &) = delete;

    const sasl_utils_t *utils() const { return &m_utils; }
    sasl_utils_t *mutableUtils() { return &m_utils; }

    /// Messages passed to seterror, formatted.
    QList<QByteArray> errors;
    /// Lines passed to log, formatted, with their level.
    QList<QPair<int, QByteArray>> logs;
    /// Blocks freed or moved away by realloc that still held secret (see secret).
    QList<QByteArray> leftSecrets;
    /// Text that must not stay behind in freed memory.
    QByteArray secret;

    /// The allocation with this index (0 = the next one; malloc and realloc count) fails; -1: none.
    int failAllocation = -1;
    int allocations = 0;
    /// Live allocations: pointer and size.
    QMap<const void *, size_t> live;
    size_t sizeOf(const void *p) const { return live.value(p, 0); }
    /// Pointers passed to free that did not come from this table.
    int foreignFrees = 0;

    /// What getcallback answers for an id: a code and, for SASL_OK, the callback and context.
    struct Callback {
        int code = SASL_FAIL;
        sasl_callback_ft proc = nullptr;
        void *context = nullptr;
    };
    QMap<unsigned long, Callback> callbacks;
    void setCallback(unsigned long id, int code, sasl_callback_ft proc = nullptr,
                     void *context = nullptr)
    {
        callbacks[id] = Callback{code, proc, context};
    }

    /// A simple-text host callback: answers code and value (nullptr: no text).
    struct SimpleAnswer {
        int code = SASL_OK;
        const char *value = nullptr;
        int calls = 0;
    };
    QMap<unsigned long, SimpleAnswer> simpleAnswers;
    /// Registers the simple-text callback for id, answering from simpleAnswers.
    void setSimple(unsigned long id, const char *value, int code = SASL_OK);

    static FakeUtils *current();

private:
    sasl_utils_t m_utils;
};

/// Redirects standard error into a file while alive.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    /// What was written so far (stops the capture).
    QByteArray finish();

private:
    int m_saved = -1;
    int m_file = -1;
    QByteArray m_text;
};

} // namespace SaslTest
