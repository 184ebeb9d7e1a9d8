# The browser build (emcmake cmake): the libraries come from the WebAssembly
# prefix that tools/web/deps.sh fills (found through its pkg-config files and
# CMake packages), header-only libraries from the host's /usr/include.
if(NOT TT_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DTT_WEB_PREFIX=<folder of the WebAssembly libraries>; ./web sets it")
endif()
list(APPEND CMAKE_PREFIX_PATH "${TT_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${TT_WEB_PREFIX}")

# The game's threads run as web workers over shared memory: every object
# must be compiled for it.
add_compile_options(-pthread -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread)
# The game catches exceptions (a malformed content file, a change that
# throws), which the browser toolchain otherwise turns into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Only the header-only libraries of the host, never its C library headers.
set(TT_WEB_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
foreach(lib nlohmann glm stb)
  if(NOT IS_SYMLINK "${TT_WEB_HOST_INCLUDE}/${lib}")
    file(MAKE_DIRECTORY "${TT_WEB_HOST_INCLUDE}")
    file(CREATE_LINK "/usr/include/${lib}" "${TT_WEB_HOST_INCLUDE}/${lib}" SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/platform/web/compat" "${TT_WEB_HOST_INCLUDE}")
# find_package(nlohmann_json) would bring /usr/include whole; this one does not.
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "endif()\n")

# Authored data and the pictures painted at build time are packed into the
# page's data file under these folders.
set(TT_CONTENT_DIR "/content")
set(TT_WEB_HOST_GENERATED "" CACHE PATH "generated/ folder of a desktop build (the loading pictures)")
set(TT_GENERATED_DIR "/generated")
