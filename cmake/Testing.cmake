# The tests of a folder are built into one GoogleTest program (or a few, where tests must not share
# one), so the suite compiles and links a handful of executables rather than one per group of tests.
#
# velmora_add_test(name LABEL <label> SOURCES ... LIBS ... [ARGS ...] [PROGRAM <program>] [ALONE ...])
# A group of tests, run by CTest as the test `name` carrying its label: the program with
# `--test_files=<SOURCES>` (tests/support/test_main.cpp: only the tests those files define) and ARGS (a
# --gtest_filter that leaves tests to CTest tests of their own, say). SOURCES are compiled as the
# object library `name`, so definitions, include folders and dependencies of the group's own go on
# `name` as before; LIBS are its libraries and are linked into the program. PROGRAM defaults to
# tests_<folder>; give another for tests that must not share a program with the folder's others (a
# library linked as a client rather than as its static core, a first call that must be the process's
# first). `velmora_test_command(<variable> name)` gives the command of that run, for further CTest
# tests of the group.
#
# A group's sources are compiled together as one translation unit (a unity build: the headers they share
# are read once, which takes about a third of the compile time of the files one by one). ALONE names those of them that
# are compiled on their own, as their names clash with another file's of the group (two anonymous
# namespaces declaring one name).
set(VELMORA_TEST_MAIN ${CMAKE_CURRENT_LIST_DIR}/../tests/support/test_main.cpp)

function(velmora_add_test name)
  cmake_parse_arguments(T "" "LABEL;PROGRAM" "SOURCES;LIBS;ARGS;ALONE" ${ARGN})
  if(NOT T_PROGRAM)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(T_PROGRAM tests_${folder})
  endif()
  if(NOT TARGET ${T_PROGRAM})
    velmora_add_test_program(${T_PROGRAM})
  endif()

  add_library(${name} OBJECT ${T_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  if(T_ALONE)
    set_source_files_properties(${T_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_link_libraries(${name} PUBLIC ${T_LIBS} GTest::gtest GTest::gmock PRIVATE velmora_warnings)
  target_precompile_headers(${name} REUSE_FROM ${T_PROGRAM}_main)
  velmora_test_compile_options(${name})
  target_link_libraries(${T_PROGRAM} PRIVATE ${name})

  list(JOIN T_SOURCES "," files)
  set(command ${T_PROGRAM} --test_files=${files})
  set_property(GLOBAL PROPERTY velmora_test_command_${name} ${command})
  add_test(NAME ${name} COMMAND ${command} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}")
endfunction()

function(velmora_test_command variable name)
  get_property(command GLOBAL PROPERTY velmora_test_command_${name})
  set(${variable} ${command} PARENT_SCOPE)
endfunction()

# The program: the main, compiled with the standard library and GoogleTest headers that every test
# source includes, precompiled once for all the program's groups (their compile dominated the suite's
# build).
function(velmora_add_test_program program)
  add_library(${program}_main OBJECT ${VELMORA_TEST_MAIN})
  target_link_libraries(${program}_main PUBLIC GTest::gtest GTest::gmock PRIVATE velmora_warnings)
  target_precompile_headers(${program}_main PRIVATE
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <thread> <utility> <vector>
    <gmock/gmock.h> <gtest/gtest.h>)
  velmora_test_compile_options(${program}_main)
  add_executable(${program})
  target_link_libraries(${program} PRIVATE ${program}_main)
endfunction()

# The test sources carry line tables only: enough for the file and line of a backtrace or a sanitizer
# report, and a third less compile time than full debug information (the libraries keep theirs).
# _REENTRANT, which SDL2's flags define for some groups, is defined for all, as the precompiled
# header is shared; and -fpch-preprocess lets ccache cache the compilations that use it.
function(velmora_test_compile_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
