// Where every job gets its network access manager.
#pragma once

#include <vantrel/vantrelcore_export.h>

class QNetworkAccessManager;
class QObject;

namespace Vantrel2 {

/// The application's network hook: every job asks the installed factory for its own
/// QNetworkAccessManager at construction. Install a factory of your own for proxies, caches, cookie
/// handling or to point the libraries at other hosts; otherwise a default factory is made on first
/// use (strict transport security on, redirects followed unless less safe, though a job follows
/// those of its own requests itself (Job), and a transfer that stays idle for
/// DefaultTransferTimeout milliseconds is given up: the job ends with Error::BadResponse, saying
/// that the service did not answer in time). A factory of your own sets its own transfer timeout
/// (QNetworkAccessManager::setTransferTimeout()), or none.
class VANTRELCORE_EXPORT NetworkAccessManagerFactory
{
public:
    /// The idle transfer timeout of the default factory's managers, in milliseconds.
    static constexpr int DefaultTransferTimeout = 60000;

    virtual ~NetworkAccessManagerFactory();

    /// Returns a new manager whose QObject parent is @p parent.
    virtual QNetworkAccessManager *createNetworkAccessManager(QObject *parent) = 0;

    /// The installed factory; installs the default one when none is.
    static NetworkAccessManagerFactory *instance();

    /// Installs @p factory and takes ownership of it, deleting the one installed before (unless it
    /// is the same). Null makes the next instance() install the default again. Managers made
    /// earlier are not affected.
    static void setFactory(NetworkAccessManagerFactory *factory);

    /// The installed factory, null until first use; owned by the library and deleted at exit.
    static NetworkAccessManagerFactory *sInstance;
};

} // namespace Vantrel2
