#!/usr/bin/env bash
# Builds the portable engine and systeme/ for 64-bit Windows with MinGW-w64 (their Windows
# implementations, warnings as errors) into build-windows/, and runs the engine's tests under
# wine, without a display, in a wine prefix of its own that is removed afterwards.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier="$racine/build-windows"
"$racine/scripts/deps.sh" g++-mingw-w64-x86-64 wine wine64
mkdir -p "$dossier"

# GeographicLib for Windows: Debian has no MinGW build of it, so its Debian source package is
# fetched with apt (a deb-src list of its own, made from the system's package sources) and
# cross-built once, as a static library.
geo="$dossier/geographiclib"
if [ ! -f "$geo/lib/libGeographicLib.a" ]; then
    apt_dossier="$dossier/apt-sources"
    rm -rf "$apt_dossier"
    mkdir -p "$apt_dossier/parts" "$apt_dossier/lists/partial" "$apt_dossier/cache/archives/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dossier/parts/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && { grep '^deb ' "$f" | sed 's/^deb /deb-src /' >"$apt_dossier/parts/$(basename "$f")" || true; }
    done
    apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dossier/parts"
                 -o "Dir::State::Lists=$apt_dossier/lists" -o "Dir::Cache=$apt_dossier/cache"
                 -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update
    (cd "$apt_dossier" && apt-get "${apt_options[@]}" source --download-only geographiclib)
    tar xzf "$apt_dossier"/geographiclib_*.orig.tar.gz -C "$dossier"
    source_geo=$(find "$dossier" -maxdepth 1 -type d -name 'GeographicLib-*' | head -n 1)
    cmake -S "$source_geo" -B "$dossier/geographiclib-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_DOCUMENTATION=OFF -DBUILD_MANPAGES=OFF \
        -DCMAKE_INSTALL_PREFIX="$geo"
    cmake --build "$dossier/geographiclib-build" --target install --parallel
fi

# Wine without a display and without its diagnostics, in a prefix of its own. Its server is
# ended at the end, by that prefix.
prefixe=$(mktemp -d)
export WINEPREFIX="$prefixe" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
nettoyer() {
    wineserver -k 2>/dev/null || true
    rm -rf "$prefixe"
}
trap nettoyer EXIT
wine wineboot --init >/dev/null 2>&1
wineserver -w

# The build lists each test program's tests by running it under wine.
cmake -S "$racine" -B "$dossier/projet" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
    -DSIMU_WERROR=ON -DSIMU_GEOGRAPHICLIB="$geo/lib/libGeographicLib.a" \
    -DSIMU_GEOGRAPHICLIB_INCLUDE="$geo/include"
cmake --build "$dossier/projet" --parallel
cd "$dossier/projet"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
