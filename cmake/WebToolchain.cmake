# Toolchain of the `web` preset: Debian's Emscripten, with the libraries that scripts/setup-web
# built from Debian's sources ($CCHESS_WEB_DEPS, default ~/.cache/cchess-web/prefix) as the only
# place to find packages, so nothing of the host (its SDL2, its fmt) leaks into the page.
set(EMSCRIPTEN_TOOLCHAIN "/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${EMSCRIPTEN_TOOLCHAIN}")
  message(FATAL_ERROR "Emscripten is not installed: run scripts/setup web")
endif()
include("${EMSCRIPTEN_TOOLCHAIN}")

if(DEFINED ENV{CCHESS_WEB_DEPS})
  set(CCHESS_WEB_DEPS "$ENV{CCHESS_WEB_DEPS}")
else()
  set(CCHESS_WEB_DEPS "$ENV{HOME}/.cache/cchess-web")
endif()
set(CCHESS_WEB_PREFIX "${CCHESS_WEB_DEPS}/prefix" CACHE PATH "Emscripten builds of SDL2, SDL2_ttf, FreeType, libpng, zlib, fmt, nlohmann_json")
if(NOT EXISTS "${CCHESS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No Emscripten build of SDL2 in ${CCHESS_WEB_PREFIX}: run scripts/setup web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${CCHESS_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CCHESS_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${CCHESS_WEB_PREFIX}/lib/pkgconfig:${CCHESS_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# em++ runs Node.js scripts that need Debian's Node.js modules, which the machine's node does
# not search on its own; ninja starts em++ without the preset's environment.
set(ENV{NODE_PATH} "/usr/share/nodejs")
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
