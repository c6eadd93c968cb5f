/*
 * Fetches the account's current location at the finest granularity and prints it. It then fetches
 * a static map centred there with a red marker and saves it as a PNG in the temporary directory.
 * The step's done callback is passed from showLocationAndMap into fetchMap. It is called at the
 * first failure on either job, or once the map has been saved and printed.
 */
#include "latmapsstep.h"

#include <vantrel/latitude/location.h>
#include <vantrel/latitude/locationfetchjob.h>
#include <vantrel/maps/staticmapmarker.h>
#include <vantrel/maps/staticmaptilefetchjob.h>
#include <vantrel/maps/staticmapurl.h>

#include <QDateTime>
#include <QDir>
#include <QPixmap>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

void fetchMap(const Vantrel2::Location &location, QObject *jobs, const std::function<void(const QString &)> &done)
{
    const Cardel::Geo position(location.latitude(), location.longitude());
    Vantrel2::StaticMapUrl map(position, QSize(400, 300), 15, false);
    map.setMarker(Vantrel2::StaticMapMarker(position, u'A', Vantrel2::StaticMapMarker::Mid, Qt::red));

    auto *job = new Vantrel2::StaticMapTileFetchJob(map, jobs);
    // With jobs as the context object, the handler is dropped if jobs is destroyed first; the cast
    // is sound because the sender is the tile job made just above.
    QObject::connect(job, &Vantrel2::Job::finished, jobs, [done](Vantrel2::Job *finished) {
        auto *tile = static_cast<Vantrel2::StaticMapTileFetchJob *>(finished);
        if (tile->error() != Vantrel2::NoFailure) {
            done(u"no map: "_s + tile->errorString());
            return;
        }
        const QPixmap pixmap = tile->tilePixmap();
        if (pixmap.isNull()) {
            done(u"the map reply held no image"_s);
            return;
        }
        // A fixed file name, so each run replaces the map saved by the previous one.
        const QString path = QDir::temp().filePath(u"vantrel-example-map.png"_s);
        if (!pixmap.save(path, "PNG")) {
            done(u"cannot save the map to "_s + path);
            return;
        }
        QTextStream(stdout) << "Map:      " << path << " (" << pixmap.width() << "x" << pixmap.height() << ")\n";
        done({});
    });
}

} // namespace

void VantrelExample::showLocationAndMap(const Vantrel2::AccountPtr &account, QObject *jobs,
                                        const std::function<void(const QString &)> &done)
{
    auto *job = new Vantrel2::LocationFetchJob(account, jobs);
    job->setGranularity(Vantrel2::Latitude::Best);
    QObject::connect(job, &Vantrel2::Job::finished, jobs, [jobs, done](Vantrel2::Job *finished) {
        auto *fetch = static_cast<Vantrel2::LocationFetchJob *>(finished);
        const auto items = fetch->items();
        if (fetch->error() != Vantrel2::NoFailure || items.isEmpty()) {
            // A job error takes precedence; an empty result with no error reads as no current
            // location.
            done(fetch->error() != Vantrel2::NoFailure ? fetch->errorString() : u"no current location"_s);
            return;
        }
        // Only the first item counts; the pointer is null when that item is not a Location.
        const auto location = items.first().dynamicCast<Vantrel2::Location>();
        if (!location) {
            done(u"no current location"_s);
            return;
        }
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(location->timestamp()), Qt::UTC);
        // Seven significant digits: all a float holds, and a metre or so on the ground.
        QTextStream(stdout) << "Location: " << QString::number(location->latitude(), 'g', 7) << ", "
                            << QString::number(location->longitude(), 'g', 7) << " (within "
                            << location->accuracy() << " m) at " << when.toString(Qt::ISODate) << "\n";
        // The step is finished by fetchMap's handler, not here, so the runner waits for the map
        // too.
        fetchMap(*location, jobs, done);
    });
}
