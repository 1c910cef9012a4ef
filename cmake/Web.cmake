# The browser build (the `web` preset, Emscripten). Included by the top-level CMakeLists.txt
# before any target exists, so the flags below reach every object of the page.
#
# Every object is built with -pthread: the engine's searches run on a worker thread (a Web Worker
# sharing the module's memory), so the frame loop keeps drawing while the engine thinks; shared
# memory needs the page to be cross-origin isolated, which tools/web/serve arranges.
# C++ exceptions are caught (the rules core reports misuse with them).
# Tail calls: the platform's tasks hand control from a finished task straight to the one awaiting
# it (symmetric transfer), which WebAssembly can do only with its tail-call feature (Chrome and
# Edge 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-pthread -fexceptions -mtail-call)
# libc++ 13 has only <experimental/coroutine>, which clang 14 warns about at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions -mtail-call)
# WebAssembly SIMD for the evaluation network's kernels (src/native/engine/core). A module cannot
# test for a feature at run time, so this is the build's choice; every browser that has tail
# calls (above) has had SIMD for years (Chrome 91, Firefox 89, Safari 16.4), so it costs no
# browser the page could run in. OFF builds the portable loop instead.
option(CCHESS_WEB_SIMD "Evaluate the engine's network with WebAssembly SIMD kernels" ON)

# The test pages (build/web/web-test/: the demos, and the game with the snapshot of its state that
# the browser tests read). The shipped game (build/web/web/) never carries the test hook.
option(CCHESS_WEB_TEST_HOOK "Also build the test pages, with the browser tests' hook" ON)

set(CCHESS_WEB_DIR "${PROJECT_SOURCE_DIR}/tools/web")
set(CCHESS_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "CJK font whose subset the pages carry (fonts-wqy-microhei)")
# Debian's python3, which has python3-fonttools (a python3 earlier on PATH may not).
set(CCHESS_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python with fontTools for the font subset")

# JavaScript helpers of Emscripten's library that SDL2's browser code calls without declaring
# them (resuming audio on the first touch, calling its audio callback). A `$` in a link flag does
# not survive CMake and ninja unharmed, so the setting goes through a response file.
set(CCHESS_WEB_LIBRARY_RSP "${CMAKE_BINARY_DIR}/web-library-functions.rsp")
file(WRITE "${CCHESS_WEB_LIBRARY_RSP}"
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

# Makes TARGET (an executable) a page: TARGET.html (our shell), TARGET.js, TARGET.wasm and
# TARGET.worker.js in the build's FOLDER/ (default web/, the folder that ships). The page carries a subset of the CJK font with the characters of
# tools/web/font-characters.txt plus every non-ASCII character of FONT_TEXTS (translation tables,
# sources with literal texts), at the path WebFonts.h names. TEST_HOOK: the page publishes its
# state to the browser tests (WebTestHook). HEAD: lines for the shell's <head> (the manifest).
#   cchess_web_page(TARGET platform-demo-web TITLE "CChess" FOLDER web-test TEST_HOOK FONT_TEXTS a.json b.cpp)
function(cchess_web_page)
  cmake_parse_arguments(ARG "TEST_HOOK" "TARGET;TITLE;FOLDER;HEAD" "FONT_TEXTS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER web)
  endif()
  set(outdir "${CMAKE_BINARY_DIR}/${ARG_FOLDER}")
  set(font "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}-cjk-subset.ttf")
  set(charlist "${CCHESS_WEB_DIR}/font-characters.txt")
  add_custom_command(
    OUTPUT "${font}"
    COMMAND "${CCHESS_WEB_PYTHON}" "${CCHESS_WEB_DIR}/make_font_subset.py" --font "${CCHESS_WEB_FONT}"
            --characters "${charlist}" --output "${font}" ${ARG_FONT_TEXTS}
    DEPENDS "${CCHESS_WEB_DIR}/make_font_subset.py" "${charlist}" ${ARG_FONT_TEXTS}
    COMMENT "Font subset for ${ARG_TARGET}"
    VERBATIM)
  add_custom_target(${ARG_TARGET}-font DEPENDS "${font}")
  add_dependencies(${ARG_TARGET} ${ARG_TARGET}-font)
  set_property(TARGET ${ARG_TARGET} PROPERTY CCHESS_WEB_FONT_FILE "${font}")

  get_target_property(page ${ARG_TARGET} OUTPUT_NAME)
  if(NOT page)
    set(page ${ARG_TARGET})
  endif()
  set(shell "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}-shell.html")
  set(CCHESS_WEB_TITLE "${ARG_TITLE}")
  set(CCHESS_WEB_PAGE "${page}")
  if(ARG_HEAD)
    set(CCHESS_WEB_HEAD "${ARG_HEAD}")
  else()
    # No icon of its own: an empty one, so the browser asks the server for no favicon.ico.
    set(CCHESS_WEB_HEAD "<link rel=\"icon\" href=\"data:,\">")
  endif()
  configure_file("${CCHESS_WEB_DIR}/shell.html" "${shell}" @ONLY)

  set_target_properties(${ARG_TARGET} PROPERTIES
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${outdir}"
    LINK_DEPENDS "${shell};${font};${CCHESS_WEB_DIR}/pre.js")
  target_link_options(${ARG_TARGET} PRIVATE
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${CCHESS_WEB_DIR}/pre.js"
    "SHELL:--embed-file ${font}@/fonts/cjk-subset.ttf"
    "@${CCHESS_WEB_LIBRARY_RSP}"
    -lidbfs.js
    -sMINIFY_HTML=0
    -sENVIRONMENT=web,worker
    # Workers made ready before main runs: a thread started beyond them waits for a new worker,
    # which loads only after the main thread returns to the browser, so a main thread that joins
    # such a thread at once would wait forever. Six: the engine's search, the analytics writer,
    # the test ad network, the crash-report check, and two to spare.
    -sPTHREAD_POOL_SIZE=6
    # Fixed memory: growing a shared memory slows every access from JavaScript. 128 MiB holds
    # the engine's 16 MiB hash table, the art and the fonts with room to spare.
    -sINITIAL_MEMORY=134217728
    -sDEFAULT_PTHREAD_STACK_SIZE=4194304
    -sEXIT_RUNTIME=0)
  if(ARG_TEST_HOOK)
    target_compile_definitions(${ARG_TARGET} PRIVATE CCHESS_WEB_TEST_HOOK=1)
  endif()
endfunction()
