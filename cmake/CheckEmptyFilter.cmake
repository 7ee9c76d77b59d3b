# cmake -DEXE=<test executable> -P CheckEmptyFilter.cmake
#
# Runs the executable as a ctest shard is run: a filter that selects no case
# anywhere fails, in a shard or alone, while a shard that holds none of the
# cases a filter selects in another shard passes with nothing run.
function(run_shard filter total index)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "GTEST_FILTER=${filter}"
      "GTEST_TOTAL_SHARDS=${total}" "GTEST_SHARD_INDEX=${index}" "${EXE}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=GTEST_FILTER "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT listing MATCHES "\n([^ \n]+)\n  ([^ \n]+)")
  message(FATAL_ERROR "${EXE} --gtest_list_tests gave no case (${rc}):\n${listing}")
endif()
set(first "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")

# The first chosen case goes to shard 0: shard 1 of 2 runs nothing and passes.
run_shard("${first}" 2 1)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Running 0 tests")
  message(FATAL_ERROR "shard 2 of 2 with the filter ${first}, chosen in shard 1, did not pass empty (${rc}):\n${out}")
endif()

foreach(shards IN ITEMS "2;1" "2;0" "1;0")
  list(GET shards 0 total)
  list(GET shards 1 index)
  run_shard("NoSuchSuite.*" ${total} ${index})
  math(EXPR number "${index} + 1")
  if(rc EQUAL 0 OR NOT out MATCHES "selects no case")
    message(FATAL_ERROR "the filter NoSuchSuite.* passed in shard ${number} of ${total} (${rc}):\n${out}")
  endif()
endforeach()
