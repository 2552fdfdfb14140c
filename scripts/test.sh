#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite, without a display.
# SIMU_SANITIZE=1 builds and runs it with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
if [ "${SIMU_SANITIZE:-0}" = 1 ]; then
    dossier=build-asan
    options=(-DSIMU_SANITIZE=ON -DSIMU_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
else
    dossier=build-test
    options=()
fi
"$racine/scripts/build.sh" "$dossier" -DSIMU_WERROR=ON "${options[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$racine/$dossier"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
