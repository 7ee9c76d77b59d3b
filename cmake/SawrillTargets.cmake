# sawrill_add_tests(<target> SOURCES <files...> LIBS <targets...> [DATA <folder>])
#
# One GoogleTest executable per folder. Every test runs with HOME and
# XDG_CONFIG_HOME pointing into the build tree, so no test can reach the real
# home folder or the real settings even when it forgets to set its own.
# DATA names a folder beside the tests; its absolute path reaches the code as
# SAWRILL_TEST_DATA, never through the working directory. Every executable
# carries the sanitizer settings of platform/tests/sanitizer_defaults.cpp.
function(sawrill_add_tests target)
  if(NOT SAWRILL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DATA" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/platform/tests/sanitizer_defaults.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The tests' own key to the controller's lists (<plans_key_for_tests.h>):
  # on no other target's include path, so no program file can make one.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/control/tests/key)
  # ctest starts every case in a process of its own. A position-independent
  # test executable of this size spends most of its start in the dynamic
  # loader's relocations (millions of them under the sanitizers), which a
  # fixed-address link resolves once, when it is linked. The code stays
  # position independent, as Qt asks of its users.
  target_link_options(${target} PRIVATE -no-pie)
  if(ARG_DATA)
    target_compile_definitions(${target} PRIVATE
      SAWRILL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DATA}")
  endif()
  set(test_home "${CMAKE_BINARY_DIR}/test-home/${target}")
  file(MAKE_DIRECTORY "${test_home}/.config")
  # Cases go to ctest under their own names, never under the printed bytes
  # of their parameter (heap addresses that differ from run to run).
  gtest_discover_tests(${target}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;QT_QPA_PLATFORM=offscreen")
  add_test(NAME ${target}.ReadableCaseNames
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/CheckCaseNames.cmake)
  set_tests_properties(${target}.ReadableCaseNames PROPERTIES
    ENVIRONMENT "HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;QT_QPA_PLATFORM=offscreen")
endfunction()
