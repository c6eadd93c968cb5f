// The application's own header of a name the libraries use too ("core/object.h"): it sits on the
// consumer's include path, and the libraries' headers must never pick it up.
#pragma once

namespace Consumer {

struct Object {
    const char *origin = "application";
};

} // namespace Consumer
