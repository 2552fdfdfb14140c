#!/usr/bin/env bash
# Builds the simulator and starts it. It writes mesure.txt and reads RS232.cfg in the
# folder it is started from.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/build.sh" build -DSIMU_TESTS=OFF -DSIMU_BENCH=OFF
exec "$racine/build/Project1/Project1" "$@"
