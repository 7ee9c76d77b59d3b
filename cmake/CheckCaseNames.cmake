# cmake -DEXE=<test executable> -P CheckCaseNames.cmake
#
# Every parameterised case needs a readable name: without a name generator
# GoogleTest numbers the cases, and a failure in the log, or a case run alone
# with --gtest_filter, would be known only by its number.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}): ${errors}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(unnamed "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "/[0-9]+$")
      string(APPEND unnamed "\n  ${suite}${name}")
    endif()
  endif()
endforeach()
if(unnamed)
  message(FATAL_ERROR "parameterised cases without a readable name:${unnamed}")
endif()
