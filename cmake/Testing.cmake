# velmora_add_test(name LABEL <label> SOURCES ... LIBS ... [ARGS ...])
# One GoogleTest executable, run by CTest as one test carrying its label; ARGS are given to that run
# (a --gtest_filter that leaves tests to CTest tests of their own, say).
function(velmora_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main velmora_warnings)
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}")
endfunction()
