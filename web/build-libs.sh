#!/usr/bin/env bash
# Builds the libraries the browser build links and Debian has no web build of: SDL2 and SQLite from Debian's
# source packages and Dear ImGui's core sources (the same versions as the desktop's -dev packages). Each one
# lands under build/web-libs/ once; a later run finds it there and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)/build/web-libs"
mkdir -p "$root/src"
export NODE_PATH=/usr/share/nodejs

fetch() { # fetch PACKAGE: unpacks Debian's source package once, prints its folder
  local package="$1" folder
  folder="$(find "$root/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)"
  if [ -z "$folder" ]; then
    (cd "$root/src" && apt-get source --download-only "$package" >&2 && dpkg-source -x --no-check ./*"$package"_*.dsc >&2)
    folder="$(find "$root/src" -maxdepth 1 -type d -name "$package-*" | head -n 1)"
  fi
  echo "$folder"
}

if [ ! -f "$root/sdl2/lib/libSDL2.a" ]; then
  echo "web-libs: building SDL2 for the web (a few minutes, once)" >&2
  src="$(fetch libsdl2)"
  rm -rf "$root/sdl2-build"
  emcmake cmake -S "$src" -B "$root/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$root/sdl2" >"$root/sdl2-configure.log" 2>&1 ||
    { tail -n 40 "$root/sdl2-configure.log" >&2; exit 1; }
  cmake --build "$root/sdl2-build" -j "${JOBS:-$(nproc)}" >&2
  cmake --install "$root/sdl2-build" >&2
fi

if [ ! -f "$root/sqlite/sqlite3.c" ]; then
  echo "web-libs: writing the SQLite amalgamation (once)" >&2
  src="$(fetch sqlite3)"
  rm -rf "$root/sqlite-build" && mkdir -p "$root/sqlite-build" "$root/sqlite"
  (cd "$root/sqlite-build" && "$src/configure" >"$root/sqlite-configure.log" 2>&1 && make sqlite3.c >&2)
  cp "$root/sqlite-build/sqlite3.c" "$root/sqlite-build/sqlite3.h" "$root/sqlite/"
fi

if [ ! -f "$root/imgui/imgui.cpp" ]; then
  echo "web-libs: taking Dear ImGui's core sources (once)" >&2
  src="$(fetch imgui)"
  mkdir -p "$root/imgui"
  cp "$src"/imgui*.cpp "$src"/imgui*.h "$src"/imconfig.h "$src"/imstb_*.h "$root/imgui/"
fi
echo "web-libs: SDL2, SQLite and Dear ImGui ready under $root" >&2
