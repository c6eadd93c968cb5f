#!/usr/bin/env bash
# Sets up and builds Vantrel, starts the bundled demo service on a free loopback port, runs the
# example program against it twice (a sign-in, then the stored account) and stops the service
# again. Options are passed to the example, e.g. --browser chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_DEMO_BUILD_DIR:-"$root/build/demo"}

"$root/scripts/setup.sh"
# The libraries, the example program and the demo service; the test suite is scripts/test.sh's.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_EXAMPLES=ON -DVANTREL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "$(nproc)"
exec bash "$root/examples/run-demo.sh" "$build" "$@"
