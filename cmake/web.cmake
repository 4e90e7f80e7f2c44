# The browser build (emcmake cmake ...): the same engine and game code, the WebGL2 page
# backend beside the GL renderer, saves in the browser's IndexedDB, the content packaged with
# the build. Debian's emscripten has no downloadable ports here: every library the game needs
# is header-only from the system (nlohmann-json, glm, fmt in header-only mode, stb), reached
# through a small include folder of links so the system's own C headers stay out of the way.

set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(lib nlohmann glm fmt stb)
  if(NOT EXISTS ${WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

# The web toolchain's C++ library keeps coroutines under std::experimental (it says so on every
# use), and its compiler flags typeid on a dereferenced pointer, which is what the registry means.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-deprecated-experimental-coroutine
                    -Wno-potentially-evaluated-expression)
add_compile_definitions(GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY
                        TRIMVALE_SOURCE_DIR="/trimvale" TRIMVALE_WEB=1)
include_directories(${CMAKE_SOURCE_DIR})
include_directories(SYSTEM ${WEB_INCLUDE})

macro(trimvale_glob var)
  set(${var})
  foreach(dir ${ARGN})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND ${var} ${_found})
  endforeach()
endmacro()

trimvale_glob(ENGINE_SOURCES engine)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/prefs/sqlite_store\\.cpp$")
trimvale_glob(GAME_SOURCES state flow grooming cashier economy rewards camera presentation services)
trimvale_glob(WEB_BACKEND_SOURCES backends/gl backends/web backends/sdl backends/audio)
list(FILTER WEB_BACKEND_SOURCES EXCLUDE REGEX ".*/backends/(sdl/sdl_window|audio/sdl_audio)\\.cpp$")
trimvale_glob(APP_SOURCES app)
# The desktop programs' entry points and window loop stay out; the page has its own.
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/app/(main|window_main|window_entry|prefs_command|heap_count)\\.cpp$")

add_executable(trimvale ${ENGINE_SOURCES} ${GAME_SOURCES} ${WEB_BACKEND_SOURCES} ${APP_SOURCES})
set_target_properties(trimvale PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_compile_options(trimvale PRIVATE -O2)
set(FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(trimvale PRIVATE
  -O2
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/backends/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/trimvale/content"
  "SHELL:--preload-file ${FONT}@${FONT}")
set_property(TARGET trimvale APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/backends/web/shell.html)
