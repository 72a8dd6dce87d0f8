# The browser build's dependencies, under the names the native build finds them by. The
# header-only ones are Debian's own headers, reached through a folder of links so that the rest of
# /usr/include (the host's C library) stays out of the WebAssembly compile. SQLite is compiled
# into the module from its amalgamation, which scripts/bootstrap unpacks under build/web-tools.

enable_language(C)

set(GARRISON_WEB_TOOLS "${CMAKE_SOURCE_DIR}/build/web-tools" CACHE PATH "acorn, puppeteer-core and SQLite's source")

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir nlohmann glm stb CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_headers}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${host_headers}")
# Debian links stb's code from its own library; here it is compiled from the headers.
set(stb_code "${CMAKE_BINARY_DIR}/stb_code.c")
file(WRITE "${stb_code}" "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n"
  "#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb_rect_pack.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
add_library(garrison_stb STATIC "${stb_code}")
target_include_directories(garrison_stb SYSTEM PUBLIC "${host_headers}/stb")
target_compile_options(garrison_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS garrison_stb)

set(sqlite_dir "${GARRISON_WEB_TOOLS}/sqlite")
if(NOT EXISTS "${sqlite_dir}/sqlite3.c")
  message(FATAL_ERROR "${sqlite_dir}/sqlite3.c is missing: run scripts/bootstrap")
endif()
add_library(garrison_sqlite STATIC "${sqlite_dir}/sqlite3.c")
target_include_directories(garrison_sqlite SYSTEM PUBLIC "${sqlite_dir}")
# One thread, no extensions to load; the write-ahead log keeps its index in the heap, as the
# browser's file system has no shared memory (one tab owns the database anyway).
target_compile_definitions(garrison_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DQS=0)
target_compile_options(garrison_sqlite PRIVATE -Os -w)
add_library(SQLite::SQLite3 ALIAS garrison_sqlite)

# What the browser build's C++ library lacks (floating-point to_chars, <coroutine>).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")
# Its headers also bring in less of each other: std::nullptr_t needs <cstddef> said outright.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-includecstddef>)

# Everything is compiled the same way: C++ exceptions as WebAssembly's own (the loaders catch
# what the JSON reader throws).
add_compile_options(-fwasm-exceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
