// The enumerations of the Latitude service.
#pragma once

#include <vantrel/vantrellatitude_export.h>

#include <QObject>

namespace Vantrel2 {

/// Holds the enumerations of the Latitude service with their meta-data, so that they serve as
/// property types of the location jobs.
class VANTRELLATITUDE_EXPORT Latitude : public QObject
{
    Q_OBJECT

public:
    /// How precise the positions the service returns are.
    enum Granularity : int {
        City = 0, ///< "city": the position of the city only
        Best = 1, ///< "best": the best position the service has
    };
    Q_ENUM(Granularity)
};

} // namespace Vantrel2
