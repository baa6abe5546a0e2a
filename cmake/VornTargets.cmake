# Helpers that keep the per-folder build files out of the way: a folder's sources are
# globbed, so adding a file needs no edit here.
set(VORN_LIBRARIES "" CACHE INTERNAL "")

add_library(vorn_common INTERFACE)
target_include_directories(vorn_common INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vorn_common INTERFACE
  Threads::Threads OpenSSL::Crypto CURL::libcurl nlohmann_json::nlohmann_json
  PkgConfig::LIBZIP vorn::asio vorn::glm vorn::stb)
target_compile_definitions(vorn_common INTERFACE
  VORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORN_BINARY_DIR="${CMAKE_BINARY_DIR}")

# vorn_library(name dir [EXCLUDE subdir...] [PRIVATE_DEPS target...] [EXTRA_SOURCES file...])
function(vorn_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;PRIVATE_DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${ex}/")
  endforeach()
  if(NOT sources AND NOT ARG_EXTRA_SOURCES)
    return()
  endif()
  add_library(${name} STATIC ${sources} ${ARG_EXTRA_SOURCES})
  target_link_libraries(${name} PUBLIC vorn_common PRIVATE ${ARG_PRIVATE_DEPS})
  set(VORN_LIBRARIES ${VORN_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# Every executable links all host libraries whole: self-registering tables (component
# types, bindings) are never dropped, and the order of the libraries does not matter.
function(vorn_link_group)
  add_library(vorn_all INTERFACE)
  string(REPLACE ";" "," group "${VORN_LIBRARIES}")
  target_link_libraries(vorn_all INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${group}>" vorn_common vorn::v8)
endfunction()

# tests/<folder>/*.cpp -> one GoogleTest binary registered with CTest.
function(vorn_test_folder dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  get_filename_component(folder ${dir} NAME)
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE vorn_all GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    VORN_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 120)
endfunction()

function(vorn_app name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vorn_all)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# bench/<name>.cpp -> bench_<name>, a Google Benchmark program.
function(vorn_benchmarks dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(bench_${stem} ${src})
    target_link_libraries(bench_${stem} PRIVATE vorn_all benchmark::benchmark vorn::v8)
    target_include_directories(bench_${stem} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    set_target_properties(bench_${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endforeach()
endfunction()

# fuzz/<name>.cpp -> fuzz_<name>, a libFuzzer target.
function(vorn_fuzzers dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(fuzz_${stem} ${src})
    # Plain static linking: only the objects a target reaches are pulled in.
    string(REPLACE ";" "," group "${VORN_LIBRARIES}")
    target_link_libraries(fuzz_${stem} PRIVATE "$<LINK_GROUP:RESCAN,${group}>" vorn_common)
    target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endforeach()
endfunction()
