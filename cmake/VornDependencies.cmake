# Third-party libraries, all from Debian packages (see ./dev setup).
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(vorn::asio INTERFACE IMPORTED)
target_include_directories(vorn::asio INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(vorn::asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(vorn::glm INTERFACE IMPORTED)
target_include_directories(vorn::glm INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(vorn::glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

find_path(STB_INCLUDE_DIR stb/stb_image.h PATHS /usr/include)
add_library(vorn::stb INTERFACE IMPORTED)
if(STB_INCLUDE_DIR)
  target_include_directories(vorn::stb INTERFACE ${STB_INCLUDE_DIR}/stb)
endif()

# V8 comes from Debian's libnode: installed system-wide, or unpacked into .deps/ by ./dev setup.
set(VORN_DEPS_DIR ${CMAKE_SOURCE_DIR}/.deps CACHE PATH "Unpacked packages")
find_path(V8_INCLUDE_DIR v8.h
  PATHS ${VORN_DEPS_DIR}/usr/include/node /usr/include/node NO_DEFAULT_PATH REQUIRED)
find_library(V8_LIBRARY NAMES node
  PATHS ${VORN_DEPS_DIR}/usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu
  NO_DEFAULT_PATH REQUIRED)
add_library(vorn::v8 INTERFACE IMPORTED)
target_include_directories(vorn::v8 SYSTEM INTERFACE ${V8_INCLUDE_DIR})
target_link_libraries(vorn::v8 INTERFACE ${V8_LIBRARY})
# libnode's platform runs each isolate's tasks from a libuv loop.
find_path(UV_INCLUDE_DIR uv.h REQUIRED)
find_library(UV_LIBRARY NAMES uv REQUIRED)
target_include_directories(vorn::v8 SYSTEM INTERFACE ${UV_INCLUDE_DIR})
target_link_libraries(vorn::v8 INTERFACE ${UV_LIBRARY})
# The modules Debian's libnode reads from other packages' files when it makes a node context
# (the script debugger's): their paths, from the library's build configuration.
set(VORN_NODE_EXTERNAL_BUILTINS "")
if(EXISTS ${V8_INCLUDE_DIR}/config.gypi)
  file(READ ${V8_INCLUDE_DIR}/config.gypi node_config)
  string(REGEX MATCHALL "NODE_SHARED_BUILTIN_[A-Z_]+_PATH=[^'\"]+" node_builtins "${node_config}")
  foreach(entry ${node_builtins})
    string(REGEX REPLACE "^[A-Z_]+=" "" path "${entry}")
    list(APPEND VORN_NODE_EXTERNAL_BUILTINS ${path})
  endforeach()
endif()
get_filename_component(V8_LIBRARY_DIR ${V8_LIBRARY} DIRECTORY)
set(CMAKE_BUILD_RPATH ${V8_LIBRARY_DIR})
