# Every test of a build carries the sanitizer settings itself, so that
# `ctest -R NAME` in the test build runs as scripts/test.sh runs it:
# cmake -DKLUX_BUILD_DIR=... -DKLUX_SOURCE_DIR=... -P CheckTestEnvironment.cmake
cmake_minimum_required(VERSION 3.20)
# `ctest -N -V` lists each test's environment as lines "N:  NAME=VALUE"
# and ends each test with "  Test #N: TEST".
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N -V
                WORKING_DIRECTORY "${KLUX_BUILD_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N -V failed: ${errors}")
endif()
set(wanted "ASAN_OPTIONS=detect_leaks=1"
           "LSAN_OPTIONS=suppressions=${KLUX_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
           "UBSAN_OPTIONS=print_stacktrace=1")
# The numbers of the tests that have each setting.
set(index 0)
foreach(setting IN LISTS wanted)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${setting}")
  string(REGEX MATCHALL "\n[0-9]+:  ${pattern}\n" found "${listing}")
  set(having_${index})
  foreach(line IN LISTS found)
    string(REGEX REPLACE "^\n([0-9]+):.*" "\\1" number "${line}")
    list(APPEND having_${index} ${number})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()
string(REGEX MATCHALL "\n  Test +#[0-9]+: [^\n]*" tests "${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no test: ${listing}")
endif()
set(failed 0)
foreach(test IN LISTS tests)
  string(REGEX REPLACE "^\n  Test +#([0-9]+): (.*)$" "\\1" number "${test}")
  string(REGEX REPLACE "^\n  Test +#([0-9]+): (.*)$" "\\2" name "${test}")
  # A test program not built yet stands for its tests under this name.
  if(name MATCHES "_NOT_BUILT$")
    continue()
  endif()
  set(index 0)
  foreach(setting IN LISTS wanted)
    if(NOT number IN_LIST having_${index})
      message(SEND_ERROR "${name}: its environment lacks ${setting}")
      math(EXPR failed "${failed} + 1")
      break()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed} of ${count} tests lack the sanitizer settings")
endif()
message(STATUS "all ${count} tests carry the sanitizer settings")
