/*
 * Implements a wallet backend on libsecret. Opening runs as a chain of asynchronous steps (open
 * the service, look up the collection by its alias, unlock it if it is locked), and each step
 * hands the same heap-allocated Pending record to the next. finish() ends the chain and reports to
 * the done callback. When the thread's event loop does not dispatch the GLib main context, a Qt
 * timer iterates that context every 5 ms until the chain ends. Once open, folder and entry calls
 * are synchronous searches and creations in the collection, matched on the folder, key and type
 * attributes of one schema.
 */
#include "secretservicebackend_p.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <libsecret/secret.h>

#include <list>
#include <memory>

// Messages of level info and above are shown unless logging rules say otherwise.
Q_LOGGING_CATEGORY(lcVaultrix, "vaultrix", QtInfoMsg)

namespace Vaultrix {

namespace {

// Map entries carry folder, key and type "map"; a folder is an item of type "folder".
const SecretSchema *entrySchema()
{
    // Built once, on the first call. The entry with a null name ends the attribute list, as
    // libsecret expects. With no schema flags, libsecret also stores the schema name on each item
    // and matches on it.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.vantrel.Vaultrix.Entry";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {"type", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[3] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Attribute table whose texts stay alive as long as the object.
class Attributes
{
public:
    // The table is made without destroy functions, so it neither copies nor frees keys or values:
    // names must outlive the table (string literals here), and values point into m_values.
    Attributes()
        : m_table(g_hash_table_new(g_str_hash, g_str_equal))
    {
    }
    ~Attributes() { g_hash_table_unref(m_table); }
    Attributes(const Attributes &) = delete;
    Attributes &operator=(const Attributes &) = delete;

    Attributes &add(const char *name, const QString &value)
    {
        // A std::list never moves earlier elements when it grows, so pointers already handed to
        // the table stay valid. Adding the same name twice replaces the table's value; the older
        // bytes stay in the list until destruction.
        m_values.push_back(value.toUtf8());
        g_hash_table_insert(m_table, const_cast<char *>(name), m_values.back().data());
        return *this;
    }
    GHashTable *table() const { return m_table; }

private:
    GHashTable *m_table;
    std::list<QByteArray> m_values;
};

// A null error gives an empty text.
QString errorText(const GError *error)
{
    return error ? QString::fromUtf8(error->message) : QString();
}

// Owns a search result and drops one reference per item. An empty result is a null list, which
// g_list_free_full accepts.
struct ItemList {
    GList *items = nullptr;
    ~ItemList() { g_list_free_full(items, g_object_unref); }
};

// A session bus address is configured, or the standard per-user socket exists. Without one GIO
// would try to autolaunch a bus, which needs an X display and may block.
bool sessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    // For example, XDG_RUNTIME_DIR=/run/user/1000 makes this check for the socket
    // /run/user/1000/bus.
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QLatin1String("/bus"));
}

// Whether the thread's Qt event loop runs the GLib main context (then libsecret's callbacks are
// dispatched by it); otherwise the backend iterates the context itself while opening.
bool eventLoopRunsGlib()
{
    // A thread with no dispatcher counts as not running GLib, so opening will pump the context
    // itself.
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

class SecretServiceBackend final : public WalletBackend
{
public:
    // The cancellable serves every step of opening. The pump iterates the context taken here,
    // which is the thread-default context at construction.
    explicit SecretServiceBackend(const QString &alias)
        : m_alias(alias.toUtf8())
        , m_cancellable(g_cancellable_new())
        , m_context(g_main_context_ref_thread_default())
    {
    }

    // Pending is not deleted here: the outstanding callback still holds it, sees the null owner,
    // and deletes it. The references on service and collection are released only if opening got
    // that far.
    ~SecretServiceBackend() override
    {
        if (m_pending) {
            // The outstanding call still calls back; it finds no owner and cleans up.
            m_pending->owner = nullptr;
            g_cancellable_cancel(m_cancellable);
        }
        stopPump();
        if (m_collection) {
            g_object_unref(m_collection);
        }
        if (m_service) {
            g_object_unref(m_service);
        }
        g_object_unref(m_cancellable);
        g_main_context_unref(m_context);
    }

    // Calling this replaces m_done and allocates a new Pending record, so it is meant to be called
    // once per backend.
    void open(std::function<void(bool)> done) override
    {
        m_done = std::move(done);
        m_pending = new Pending{this};
        if (!eventLoopRunsGlib()) {
            // The timer has no parent; stopPump() releases it. The lambda captures only the
            // context, not the backend, and dispatches every ready source without blocking.
            m_pump = new QTimer;
            m_pump->setInterval(5);
            QObject::connect(m_pump, &QTimer::timeout, m_pump, [context = m_context]() {
                while (g_main_context_iteration(context, FALSE)) {
                }
            });
            m_pump->start();
        }
        // SECRET_SERVICE_OPEN_SESSION sets up the transfer session that secrets need when they are
        // read and written.
        secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, m_cancellable,
                            &SecretServiceBackend::serviceOpened, m_pending);
    }

    bool isOpen() const override
    {
        // m_open is set only by a successful finish(), so past this check m_service and
        // m_collection are both set.
        if (!m_open) {
            return false;
        }
        GDBusConnection *connection = g_dbus_proxy_get_connection(G_DBUS_PROXY(m_service));
        if (!connection || g_dbus_connection_is_closed(connection)) {
            return false;
        }
        // The service that answered the open must still be the one on the bus: a restarted daemon
        // knows neither our session nor our unlock.
        gchar *owner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(m_service));
        // The owner is the service's unique bus name. A restarted daemon gets a new name, for
        // example ":1.42" instead of ":1.17", so the check fails.
        const bool sameOwner = owner && m_owner == owner;
        g_free(owner);
        return sameOwner && !secret_collection_get_locked(m_collection);
    }

    bool folderExists(const QString &folder) override
    {
        if (!isOpen()) {
            return false;
        }
        Attributes attributes;
        // A folder exists when its marker item does: an item with this folder and type "folder".
        // Any match counts, and the secrets are not loaded.
        attributes.add("folder", folder).add("type", QStringLiteral("folder"));
        GError *error = nullptr;
        ItemList found{secret_collection_search_sync(m_collection, entrySchema(), attributes.table(),
                                                     SECRET_SEARCH_NONE, nullptr, &error)};
        if (error) {
            qCWarning(lcVaultrix) << "Secret Service search failed:" << errorText(error);
            g_error_free(error);
            return false;
        }
        return found.items != nullptr;
    }

    bool createFolder(const QString &folder) override
    {
        // folderExists() also answers false when the store is closed or the search fails, so the
        // isOpen() check below is what tells a closed store apart from a missing folder.
        if (folderExists(folder)) {
            return true;
        }
        if (!isOpen()) {
            return false;
        }
        Attributes attributes;
        attributes.add("folder", folder).add("type", QStringLiteral("folder"));
        // The marker carries an empty secret, and its label is the folder name.
        return store(attributes, folder, QByteArray());
    }

    int readEntry(const QString &folder, const QString &key, std::optional<QByteArray> &data) override
    {
        // data is cleared first, so it is empty on every path that fails or finds nothing.
        data.reset();
        if (!isOpen()) {
            return -1;
        }
        Attributes attributes;
        attributes.add("folder", folder).add("key", key).add("type", QStringLiteral("map"));
        GError *error = nullptr;
        // Without SECRET_SEARCH_ALL the search returns at most the first match.
        // SECRET_SEARCH_LOAD_SECRETS fetches the secret along with the item, so
        // secret_item_get_secret() needs no second round trip.
        ItemList found{secret_collection_search_sync(m_collection, entrySchema(), attributes.table(),
                                                     SECRET_SEARCH_LOAD_SECRETS, nullptr, &error)};
        if (error) {
            qCWarning(lcVaultrix) << "Secret Service search failed:" << errorText(error);
            g_error_free(error);
            return -1;
        }
        if (!found.items) {
            return 0;
        }
        SecretValue *value = secret_item_get_secret(SECRET_ITEM(found.items->data));
        if (!value) {
            // Locked in the meantime, or the secret could not be transferred.
            return -1;
        }
        gsize length = 0;
        const gchar *bytes = secret_value_get(value, &length);
        // The bytes are copied before the value is released. A stored empty secret gives an empty
        // but present array, which is distinct from nothing stored (nullopt).
        data = QByteArray(bytes, qsizetype(length));
        secret_value_unref(value);
        return 0;
    }

    int writeEntry(const QString &folder, const QString &key, const QByteArray &data) override
    {
        // Checked first: writing to a locked collection would make the service prompt, and this
        // call would wait for the user.
        if (!isOpen()) {
            return -1;
        }
        Attributes attributes;
        attributes.add("folder", folder).add("key", key).add("type", QStringLiteral("map"));
        // The label is folder/key; for example, folder "accounts" and key "imap" give
        // "accounts/imap". The folder's marker item is not checked here.
        return store(attributes, folder + QLatin1Char('/') + key, data) ? 0 : -1;
    }

private:
    // Lives on the heap apart from the backend, so a callback that runs after destruction still
    // has a record to read; a null owner means the backend is gone.
    struct Pending {
        SecretServiceBackend *owner;
    };

    // Released later: this may run inside the pump's own timeout.
    void stopPump()
    {
        // The QPointer also becomes null if the timer was deleted elsewhere, so this never stops a
        // deleted timer.
        if (m_pump) {
            m_pump->stop();
            m_pump->deleteLater();
            m_pump = nullptr;
        }
    }

    bool store(const Attributes &attributes, const QString &label, const QByteArray &data)
    {
        // Every item, the empty folder markers included, is stored with the content type
        // application/json.
        SecretValue *value = secret_value_new(data.constData(), data.size(), "application/json");
        GError *error = nullptr;
        SecretItem *item = secret_item_create_sync(m_collection, entrySchema(), attributes.table(),
                                                   label.toUtf8().constData(), value,
                                                   SECRET_ITEM_CREATE_REPLACE, nullptr, &error);
        secret_value_unref(value);
        if (item) {
            g_object_unref(item);
        }
        if (error) {
            qCWarning(lcVaultrix) << "Secret Service could not store an item:" << errorText(error);
            g_error_free(error);
            return false;
        }
        // Success needs both no error and a created item.
        return item != nullptr;
    }

    void finish(bool success)
    {
        // Each step of the chain passes Pending on to the next, so only the step that calls
        // finish() frees it here.
        delete m_pending;
        m_pending = nullptr;
        stopPump();
        m_open = success;
        if (success) {
            // Recorded for isOpen(), which compares it with the service's current owner.
            gchar *owner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(m_service));
            m_owner = owner ? QByteArray(owner) : QByteArray();
            g_free(owner);
        }
        // Last: the handle may be deleted from a slot of walletOpened().
        auto done = std::move(m_done);
        m_done = nullptr;
        done(success);
    }

    static void serviceOpened(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *pending = static_cast<Pending *>(data);
        GError *error = nullptr;
        // The result is collected before the owner is checked, so the async result is consumed on
        // every path. If the backend is gone, the service reference is dropped instead.
        SecretService *service = secret_service_open_finish(result, &error);
        SecretServiceBackend *self = pending->owner;
        if (!self) {
            if (service) {
                g_object_unref(service);
            }
            g_clear_error(&error);
            delete pending;
            return;
        }
        if (!service) {
            qCWarning(lcVaultrix) << "Secret Service not reachable:" << errorText(error);
            g_clear_error(&error);
            self->finish(false);
            return;
        }
        // The backend takes over the reference returned by open_finish, and the same Pending
        // record travels on to the next step.
        self->m_service = service;
        secret_collection_for_alias(service, self->m_alias.constData(), SECRET_COLLECTION_NONE,
                                    self->m_cancellable, &SecretServiceBackend::collectionFound, pending);
    }

    static void collectionFound(GObject *, GAsyncResult *result, gpointer data)
    {
        auto *pending = static_cast<Pending *>(data);
        GError *error = nullptr;
        SecretCollection *collection = secret_collection_for_alias_finish(result, &error);
        SecretServiceBackend *self = pending->owner;
        if (!self) {
            if (collection) {
                g_object_unref(collection);
            }
            g_clear_error(&error);
            delete pending;
            return;
        }
        // A null collection with no error means the service has no collection under this alias.
        if (!collection) {
            if (error) {
                qCWarning(lcVaultrix) << "Secret Service collection look-up failed:" << errorText(error);
            } else {
                qCWarning(lcVaultrix) << "Secret Service has no collection" << self->m_alias;
            }
            g_clear_error(&error);
            self->finish(false);
            return;
        }
        self->m_collection = collection;
        // A collection that is already unlocked finishes at once, with no prompt.
        if (!secret_collection_get_locked(collection)) {
            self->finish(true);
            return;
        }
        // The list holds only a borrowed pointer; g_list_free releases the nodes, and the
        // collection's reference stays with m_collection.
        GList *objects = g_list_append(nullptr, collection);
        secret_service_unlock(self->m_service, objects, self->m_cancellable,
                              &SecretServiceBackend::unlocked, pending);
        g_list_free(objects);
    }

    static void unlocked(GObject *source, GAsyncResult *result, gpointer data)
    {
        auto *pending = static_cast<Pending *>(data);
        GError *error = nullptr;
        GList *unlockedObjects = nullptr;
        // Success is judged by whether the collection's object path is among the unlocked objects,
        // not by the error alone. A dismissed prompt, for example, leaves the list without it and
        // gives false.
        secret_service_unlock_finish(SECRET_SERVICE(source), result, &unlockedObjects, &error);
        SecretServiceBackend *self = pending->owner;
        bool collectionUnlocked = false;
        if (self) {
            const char *path = g_dbus_proxy_get_object_path(G_DBUS_PROXY(self->m_collection));
            for (GList *it = unlockedObjects; it; it = it->next) {
                collectionUnlocked |= g_strcmp0(g_dbus_proxy_get_object_path(G_DBUS_PROXY(it->data)), path) == 0;
            }
        }
        // The returned objects are released before the owner check, so they are freed on every
        // path.
        g_list_free_full(unlockedObjects, g_object_unref);
        if (!self) {
            g_clear_error(&error);
            delete pending;
            return;
        }
        // An error is only logged; the outcome still comes from collectionUnlocked.
        if (error) {
            qCWarning(lcVaultrix) << "Secret Service unlock failed:" << errorText(error);
            g_clear_error(&error);
        }
        self->m_unlockedAtOpen = collectionUnlocked;
        self->finish(collectionUnlocked);
    }

    // Kept as UTF-8 because the libsecret calls take the alias as a C string.
    const QByteArray m_alias;
    GCancellable *const m_cancellable;
    GMainContext *const m_context;
    SecretService *m_service = nullptr;
    SecretCollection *m_collection = nullptr;
    Pending *m_pending = nullptr;
    QPointer<QTimer> m_pump;
    std::function<void(bool)> m_done;
    // The service's unique bus name at the time opening finished; empty if it could not be read.
    QByteArray m_owner;
    bool m_open = false;
    bool m_unlockedAtOpen = false;
};

} // namespace

std::unique_ptr<WalletBackend> createSecretServiceBackend(const QString &collectionAlias)
{
    // Refusing without a bus keeps GIO from trying to autolaunch one.
    if (!sessionBusConfigured()) {
        qCWarning(lcVaultrix) << "No session bus: the Secret Service cannot be reached";
        return nullptr;
    }
    return std::make_unique<SecretServiceBackend>(collectionAlias);
}

} // namespace Vaultrix
