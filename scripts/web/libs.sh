#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source packages,
# into the web cache (scripts/web/env.sh says where). Each library is built once: a stamp that holds
# its source version and build options marks it done, so a second run builds nothing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

mkdir -p "$ZR_WEB_CACHE/src" "$ZR_WEB_CACHE/build" "$ZR_WEB_CACHE/stamps" "$ZR_WEB_PREFIX/lib/pkgconfig"
# Configure scripts and CMake find what is already built here, never the machine's own libraries.
export PKG_CONFIG_LIBDIR="$ZR_WEB_PREFIX/lib/pkgconfig:$ZR_WEB_PREFIX/share/pkgconfig"

# The source folder of a Debian source package, fetched on first use.
source_of() {
  local package="$1"
  local dir
  dir="$(find "$ZR_WEB_CACHE/src" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n1)"
  if [[ -z "$dir" ]]; then
    (cd "$ZR_WEB_CACHE/src" && apt-get source -qq "$package" > "$ZR_WEB_CACHE/src/$package.log" 2>&1) ||
      { echo "web: apt-get source $package failed (see $ZR_WEB_CACHE/src/$package.log)" >&2; exit 1; }
    dir="$(find "$ZR_WEB_CACHE/src" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n1)"
  fi
  [[ -n "$dir" ]] || { echo "web: no source folder for $package in $ZR_WEB_CACHE/src" >&2; exit 1; }
  echo "$dir"
}

# built NAME SOURCE_DIR OPTIONS...: true when NAME was built from this source with these options.
stamp_of() { echo "$(basename "$2") $(printf '%s\n' "${@:3}" | sha256sum | cut -c1-16)"; }
built() { [[ "$(cat "$ZR_WEB_CACHE/stamps/$1" 2>/dev/null)" == "$(stamp_of "$@")" ]]; }
mark() { stamp_of "$@" > "$ZR_WEB_CACHE/stamps/$1"; }

# library NAME PACKAGE KIND OPTIONS...: builds NAME from the source package with KIND_build SOURCE
# OUT OPTIONS... (its output in OUT.log), unless the stamp says it is built so already.
library() {
  local name="$1" package="$2" kind="$3"
  shift 3
  local src
  src="$(source_of "$package")"
  built "$name" "$src" "$kind" "$@" && return 0
  echo "web: building $name ($(basename "$src"))"
  local out="$ZR_WEB_CACHE/build/$name"
  mkdir -p "$out"
  "${kind}_build" "$src" "$out" "$@" > "$out.log" 2>&1 ||
    { tail -n 30 "$out.log"; echo "web: $name failed (see $out.log)" >&2; exit 1; }
  mark "$name" "$src" "$kind" "$@"
}

# A CMake project, configured for the browser and installed into the prefix.
cmake_build() {
  local src="$1" out="$2"
  shift 2
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$ZR_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$ZR_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$ZR_WEB_PREFIX" -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@" &&
    cmake --build "$out" -j"$ZR_WEB_JOBS" && cmake --install "$out"
}

# A configure-script project, the same way.
configure_build() {
  local src="$1" out="$2"
  shift 2
  (cd "$out" && emconfigure "$src/configure" --prefix="$ZR_WEB_PREFIX" --host=wasm32-unknown-none \
    --disable-shared --enable-static "$@" && emmake make -j"$ZR_WEB_JOBS" && emmake make install)
}

# SQLite's one-file build: its amalgamation is generated natively (with tclsh), then compiled here.
sqlite_build() {
  local src="$1" out="$2"
  (cd "$out" && "$src/configure" --disable-tcl > configure.log && make -j"$ZR_WEB_JOBS" sqlite3.c) &&
    emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
      -DSQLITE_DEFAULT_MEMSTATUS=0 &&
    emar rcs "$ZR_WEB_PREFIX/lib/libsqlite3.a" "$out/sqlite3.o" &&
    mkdir -p "$ZR_WEB_PREFIX/include" && cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$ZR_WEB_PREFIX/include/"
}

# stb: header-only pieces, with the image reader and writer compiled once into a library.
stb_build() {
  local src="$1" out="$2"
  mkdir -p "$ZR_WEB_PREFIX/include/stb" && cp "$src"/stb_*.h "$ZR_WEB_PREFIX/include/stb/" &&
    printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' > "$out/stb.c" &&
    emcc -O2 -c "$out/stb.c" -I"$ZR_WEB_PREFIX/include" -o "$out/stb.o" &&
    emar rcs "$ZR_WEB_PREFIX/lib/libstb.a" "$out/stb.o" &&
    printf 'prefix=%s\nName: stb\nDescription: stb single-file libraries\nVersion: 0\nCflags: -I${prefix}/include\nLibs: -L${prefix}/lib -lstb\n' \
      "$ZR_WEB_PREFIX" > "$ZR_WEB_PREFIX/lib/pkgconfig/stb.pc"
}

# SDL's add-on libraries write a pkg-config file only for shared builds: ours are static.
# pc_file NAME LIBRARY REQUIRES
pc_file() {
  printf 'prefix=%s\nName: %s\nDescription: %s for the browser build\nVersion: 2\nRequires: %s\nCflags: -I${prefix}/include/SDL2\nLibs: -L${prefix}/lib -l%s\n' \
    "$ZR_WEB_PREFIX" "$1" "$1" "$3" "$2" > "$ZR_WEB_PREFIX/lib/pkgconfig/$1.pc"
}

sdl_off=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF)
library sdl2 libsdl2 cmake "${sdl_off[@]}"
library freetype freetype cmake -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
library harfbuzz harfbuzz cmake -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_TESTS=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
library sdl2_ttf libsdl2-ttf cmake -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
pc_file SDL2_ttf SDL2_ttf "sdl2 freetype2 harfbuzz"
# Their CMake builds measure type sizes by reading a native program, which a WebAssembly one is not.
library ogg libogg configure
library vorbis libvorbis configure --disable-oggtest --disable-docs --disable-examples
library sdl2_mixer libsdl2-mixer cmake -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
pc_file SDL2_mixer SDL2_mixer "sdl2 vorbisfile vorbis ogg"
library fribidi fribidi configure --disable-docs
library sqlite sqlite3 sqlite
library fmt fmtlib cmake -DFMT_TEST=OFF -DFMT_DOC=OFF
library spdlog spdlog cmake -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -DSPDLOG_NO_THREAD_ID=ON
library json nlohmann-json3 cmake -DJSON_BuildTests=OFF
library glm glm cmake -DBUILD_TESTING=OFF -DGLM_TEST_ENABLE=OFF
library cli11 cli11 cmake -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
library stb libstb stb
echo "web: libraries ready in $ZR_WEB_PREFIX"
