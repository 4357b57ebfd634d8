# The browser build's libraries under the names the desktop build finds them by, so that src/ links the same
# targets either way. SDL2, SQLite and Dear ImGui come built (or unpacked) by web/build-libs.sh under
# CLAWLINE_WEB_LIBS; the header-only libraries are Debian's own headers; OpenAL and WebGL2 are Emscripten's.
set(CLAWLINE_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs" CACHE PATH "Where web/build-libs.sh put SDL2, SQLite, ImGui")
foreach(required sdl2/lib/libSDL2.a sqlite/sqlite3.c imgui/imgui.cpp)
  if(NOT EXISTS "${CLAWLINE_WEB_LIBS}/${required}")
    message(FATAL_ERROR "${CLAWLINE_WEB_LIBS}/${required} is missing: run web/build-libs.sh first")
  endif()
endforeach()

# Exceptions carry asset and routine errors, as on the desktop (Emscripten turns them off by default).
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")
# Optimised across files at the link: a tenth off the wasm (3.20 MB to 2.90 MB) that a phone downloads and
# compiles before the first frame.
string(APPEND CMAKE_C_FLAGS " -flto")
string(APPEND CMAKE_CXX_FLAGS " -flto")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -flto")

# Only the few header folders the game uses: the whole of /usr/include would shadow Emscripten's libc.
set(web_headers "${CMAKE_BINARY_DIR}/debian-headers")
foreach(folder nlohmann glm CLI spdlog fmt stb)
  if(NOT EXISTS "${web_headers}/${folder}")
    file(MAKE_DIRECTORY "${web_headers}")
    file(CREATE_LINK "/usr/include/${folder}" "${web_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

function(clawline_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_headers}" ${ARGN})
endfunction()
clawline_header_target(nlohmann_json::nlohmann_json)
clawline_header_target(glm::glm)
clawline_header_target(CLI11::CLI11)
clawline_header_target(spdlog::spdlog INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CLAWLINE_WEB_LIBS}/sdl2/include;${CLAWLINE_WEB_LIBS}/sdl2/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${CLAWLINE_WEB_LIBS}/sdl2/lib/libSDL2.a")

add_library(clawline_web_sqlite STATIC "${CLAWLINE_WEB_LIBS}/sqlite/sqlite3.c")
target_compile_definitions(clawline_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_include_directories(clawline_web_sqlite PUBLIC "${CLAWLINE_WEB_LIBS}/sqlite")
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES INTERFACE_LINK_LIBRARIES clawline_web_sqlite)

# Dear ImGui's core and, as Debian's imgui package does, the stb implementations.
set(stb_source "${CMAKE_BINARY_DIR}/stb_implementation.c")
file(WRITE "${stb_source}.in" "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
configure_file("${stb_source}.in" "${stb_source}" COPYONLY)
add_library(clawline_web_imgui STATIC "${CLAWLINE_WEB_LIBS}/imgui/imgui.cpp" "${CLAWLINE_WEB_LIBS}/imgui/imgui_draw.cpp"
  "${CLAWLINE_WEB_LIBS}/imgui/imgui_tables.cpp" "${CLAWLINE_WEB_LIBS}/imgui/imgui_widgets.cpp" "${stb_source}")
target_include_directories(clawline_web_imgui PUBLIC "${CLAWLINE_WEB_LIBS}/imgui" PRIVATE "${web_headers}")
add_library(PkgConfig::IMGUI INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES clawline_web_imgui)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL) # WebGL2 needs no loader
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL) # the web build has no threads

# The game's own libraries compile in batches of files (see src/CMakeLists.txt).
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
