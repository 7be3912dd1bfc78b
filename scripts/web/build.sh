#!/usr/bin/env bash
# Builds the browser build of the game into build-web/: the libraries first (once), then the game
# with emcmake. A second run rebuilds only what changed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/env.sh"
"$here/libs.sh"
out="$root/build-web"
# pkg-config and CMake look only at the browser libraries, never at the machine's own.
export PKG_CONFIG_LIBDIR="$ZR_WEB_PREFIX/lib/pkgconfig:$ZR_WEB_PREFIX/share/pkgconfig"
if [[ ! -f "$out/build.ninja" ]]; then
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_PREFIX_PATH="$ZR_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$ZR_WEB_PREFIX" > "$out.configure.log" 2>&1 ||
    { cat "$out.configure.log"; rm -f "$out/build.ninja"; exit 1; }
fi
cmake --build "$out" -j"$ZR_WEB_JOBS" --target zadarevu
