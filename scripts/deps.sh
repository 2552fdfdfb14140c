#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, and those named as
# arguments (a step's own, such as the Windows cross-build's).
# Root: apt-get installs what is missing. Otherwise: prints the install line and stops.
set -euo pipefail

paquets=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev qt6-serialport-dev libgl-dev
         libgtest-dev libbenchmark-dev gpsd gpsd-clients socat fonts-dejavu-core
         clang-14 libfuzzer-14-dev
         e2fsprogs dpkg-dev file gzip man-db desktop-file-utils appstream lintian python3-nmea2
         libgeographiclib-dev python3-geographiclib qt6-positioning-dev gpsbabel
         "$@")

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        manquants+=("$p")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${manquants[*]}" >&2
    exit 1
fi

echo "Installing: ${manquants[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y --no-install-recommends "${manquants[@]}"; then
    apt-get update
    apt-get install -y --no-install-recommends "${manquants[@]}"
fi
