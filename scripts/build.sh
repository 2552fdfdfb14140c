#!/usr/bin/env bash
# Configures and builds into the folder given ($1, default build); extra arguments go to cmake.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=${1:-build}
shift || true
"$racine/scripts/deps.sh"
cmake -S "$racine" -B "$racine/$dossier" -G Ninja "$@"
cmake --build "$racine/$dossier" --parallel
