# One library target per source folder and one test executable per test folder.
# Sources are globbed so a new file needs no edit here.

set(FM_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict false positives inside std::string when optimising (GCC bug 105329);
# unoptimised builds keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND FM_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(FM_WARNINGS_AS_ERRORS)
  list(APPEND FM_WARNINGS -Werror)
endif()

# Precompiled headers: the standard and JSON headers that nearly every source includes are parsed
# once a target instead of once a source (tests add the test framework's). Only outside headers:
# a precompiled header counts as a system header, whose warnings the compiler keeps quiet.
# -DFM_PCH=OFF builds without them, which shows a source that forgot an include.
option(FM_PCH "Precompile the headers most sources include" ON)
set(FM_PCH_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <vector> <nlohmann/json.hpp>)
set(FM_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Every library reuses one compiled header and every test program another, each made by an empty
# target of its own: under the sanitizers one is about 140 MB, and one a target came to 7 GB.
# Targets built with other definitions (SDL2's -D_REENTRANT) cannot use it and compile their own.
set(FM_PCH_OWN_TARGETS engine_desktop test_engine_desktop)
function(fm_precompile target kind)
  if(NOT FM_PCH)
    return()
  endif()
  if(target IN_LIST FM_PCH_OWN_TARGETS)
    if(kind STREQUAL "test")
      target_precompile_headers(${target} PRIVATE ${FM_PCH_HEADERS} ${FM_PCH_TEST_HEADERS})
    else()
      target_precompile_headers(${target} PRIVATE ${FM_PCH_HEADERS})
    endif()
    return()
  endif()
  set(pch fm_pch_${kind})
  if(NOT TARGET ${pch})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${pch}.cpp CONTENT "")
    add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/${pch}.cpp)
    target_compile_options(${pch} PRIVATE ${FM_WARNINGS})
    if(kind STREQUAL "test")
      target_link_libraries(${pch} PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
      target_precompile_headers(${pch} PRIVATE ${FM_PCH_HEADERS} ${FM_PCH_TEST_HEADERS})
    else()
      target_link_libraries(${pch} PRIVATE nlohmann_json::nlohmann_json)
      target_precompile_headers(${pch} PRIVATE ${FM_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# fm_add_module(<target> <folder> DEPS <targets...> [REGISTER <header> <function>])
# REGISTER names the module's registration function (docs/ARCHITECTURE.md, "Registering types"):
# every test program calls those of the modules it links, in layer order, before its first test.
function(fm_add_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;REGISTER" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    target_compile_options(${target} PRIVATE ${FM_WARNINGS})
    fm_precompile(${target} lib)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY FM_MODULES ${target})
  set_property(GLOBAL PROPERTY FM_DEPS_${target} ${ARG_DEPS})
  if(ARG_REGISTER)
    set_property(GLOBAL PROPERTY FM_REGISTER_${target} "${ARG_REGISTER}")
  endif()
  if(FM_BUILD_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/${folder})
    fm_add_tests(test_${target} tests/${folder} DEPS ${target})
  endif()
endfunction()

# The unity batches of a test executable (FM_UNITY_TESTS): FM_UNITY_BATCH sources a batch, or
# FM_UNITY_BATCH_<target> where a batch of the default size would take over 2 GB to compile.
# Written here rather than by CMake's UNITY_BUILD, whose batches name each source by its absolute
# path: ours include them relative to the source folder, so a clone in another folder compiles
# the same text and hits the compiler cache. A batch file is rewritten only when it changes.
function(fm_unity_batches target out_var)
  if(DEFINED FM_UNITY_BATCH_${target})
    set(size ${FM_UNITY_BATCH_${target}})
  else()
    set(size ${FM_UNITY_BATCH})
  endif()
  set(batches)
  set(text "")
  set(count 0)
  set(index 0)
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL size)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
      list(APPEND batches ${file})
      math(EXPR index "${index} + 1")
      set(text "")
      set(count 0)
    endif()
  endforeach()
  if(count GREATER 0)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
    list(APPEND batches ${file})
  endif()
  set(${out_var} ${batches} PARENT_SCOPE)
endfunction()

# The modules a target links, itself included, as the list of their registration headers and
# functions (header;function;header;function...) in layer order (the order modules are added).
function(fm_registrations out_var)
  get_property(modules GLOBAL PROPERTY FM_MODULES)
  set(linked)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue dep)
    string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$" "\\1" dep "${dep}")
    if(dep IN_LIST linked OR NOT dep IN_LIST modules)
      continue()
    endif()
    list(APPEND linked ${dep})
    get_property(deps GLOBAL PROPERTY FM_DEPS_${dep})
    list(APPEND queue ${deps})
  endwhile()
  set(result)
  foreach(module IN LISTS modules)
    get_property(registration GLOBAL PROPERTY FM_REGISTER_${module})
    if(module IN_LIST linked AND registration)
      list(APPEND result ${registration})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# A test program's set-up: a source that registers its modules' types before the first test.
function(fm_add_test_registration target)
  fm_registrations(registrations ${ARGN})
  if(NOT registrations)
    return()
  endif()
  set(includes "")
  set(calls "")
  while(registrations)
    list(POP_FRONT registrations header function)
    string(APPEND includes "#include \"${header}\"\n")
    string(APPEND calls "    ${function}();\n")
  endwhile()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/registration/${target}_types.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT
"// Generated by cmake/Modules.cmake: the modules of ${target} register their types in layer order
// before the first test.
${includes}#include \"tests/support/type_registration.hpp\"

namespace {
void RegisterModuleTypes() {
${calls}}
[[maybe_unused]] const bool registered = fm_support::RegisterBeforeTests(&RegisterModuleTypes);
}  // namespace
" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()

# fm_add_tests(<target> <folder> DEPS <targets...>)
function(fm_add_tests target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(FM_UNITY_BUILD AND target IN_LIST FM_UNITY_TESTS)
    fm_unity_batches(${target} batches ${srcs})
    add_executable(${target} ${batches})
  else()
    add_executable(${target} ${srcs})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  fm_add_test_registration(${target} ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${FM_WARNINGS})
  fm_precompile(${target} test)
  set(properties TIMEOUT 120)
  if(target IN_LIST FM_THREADED_TESTS)
    list(APPEND properties LABELS threads)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
