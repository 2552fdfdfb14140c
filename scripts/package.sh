#!/usr/bin/env bash
# Builds the Debian package into build-paquet/ and checks what an installation gets: a Release
# build installed into a temporary prefix, its desktop entry, AppStream metadata and manual page
# validated, the program started under its installed name, then the package checked by lintian.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier="$racine/build-paquet"

"$racine/scripts/deps.sh"
# Debian's own compiler and linker flags (hardening), read by CMake at the first configure.
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S "$racine" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIMU_TESTS=OFF -DSIMU_BENCH=OFF \
    -DSIMU_WERROR=ON
cmake --build "$dossier" --parallel

temp=$(mktemp -d)
programme=
nettoyer() {
    [ -n "$programme" ] && kill "$programme" 2>/dev/null
    rm -rf "$temp"
}
trap nettoyer EXIT
prefixe="$temp/prefixe"
cmake --install "$dossier" --prefix "$prefixe" --strip >/dev/null

echo "== desktop entry"
desktop-file-validate "$prefixe"/share/applications/*.desktop
echo "== AppStream metadata"
appstreamcli validate --no-net "$prefixe"/share/metainfo/*.metainfo.xml
echo "== manual page"
avis=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefixe/share/man/man1/simu-gps.1.gz" 2>&1 >/dev/null)
if [ -n "$avis" ]; then
    echo "$avis" >&2
    exit 1
fi
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefixe"/share/metainfo/*.metainfo.xml)

echo "== simu-gps started from the prefix"
# Without a display, in an empty folder: it must start and write its log there.
travail="$temp/travail"
mkdir "$travail"
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$temp/donnees" XDG_RUNTIME_DIR="$temp"
chmod 700 "$temp"
(cd "$travail" && exec "$prefixe/bin/simu-gps") &
programme=$!
for _ in $(seq 150); do
    [ -s "$travail/mesure.txt" ] && break
    kill -0 "$programme" 2>/dev/null || break
    sleep 0.2
done
kill "$programme" 2>/dev/null || true
wait "$programme" 2>/dev/null || true
programme=
if [ ! -s "$travail/mesure.txt" ]; then
    echo "simu-gps did not start: no mesure.txt in the folder it was started from" >&2
    exit 1
fi
echo "started, log written"

echo "== simu-gps --version"
if ! sortie=$(cd "$travail" && env -u DISPLAY -u QT_QPA_PLATFORM timeout 10 "$prefixe/bin/simu-gps" --version 2>&1) ||
    ! grep -qF "$version" <<<"$sortie"; then
    echo "simu-gps --version did not print $version: $sortie" >&2
    exit 1
fi
echo "$sortie"

echo "== Debian package"
rm -f "$dossier"/simu-gps_*.deb
(cd "$dossier" && cpack -G DEB)
paquet=$(ls "$dossier"/simu-gps_*.deb)
if [ "$(dpkg-deb -f "$paquet" Version)" != "$version" ]; then
    echo "package version $(dpkg-deb -f "$paquet" Version), expected $version" >&2
    exit 1
fi
dpkg-deb -f "$paquet" Package Version Depends
# Its scratch files go with ours rather than stay in /tmp.
TMPDIR="$temp" lintian --fail-on error "$paquet"
echo "package: $paquet"
