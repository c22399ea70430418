include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)

# add_tool(<executable> <entry function> <sources...>)
# Builds one program: its logic as the library <executable>_logic (so tests
# and fuzz targets run it in-process) and, unless DICTPREP_FUZZ is on, an
# executable whose main (common/<platform>/main.cc) hands the platform to
# the entry function.
function(add_tool name entry)
  add_library(${name}_logic STATIC ${ARGN})
  target_link_libraries(${name}_logic PUBLIC dictprep_common PRIVATE dictprep_options)
  target_include_directories(${name}_logic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(DICTPREP_FUZZ)
    return()  # the fuzz targets run the logic in-process
  endif()

  add_executable(${name} ${PROJECT_SOURCE_DIR}/common/${DICTPREP_PLATFORM}/main.cc)
  target_compile_definitions(${name} PRIVATE TOOL_ENTRY=${entry})
  target_link_libraries(${name} PRIVATE ${name}_logic dictprep_platform dictprep_options)
  if(WIN32)
    target_link_options(${name} PRIVATE -municode)  # its main is wmain
  endif()
  install_tool(${name})
endfunction()

# add_tests(<name> <sources...> [POSIX <sources...>] [PROGRAMS <executable>...]
#           [LIBRARIES <library>...])
# A GoogleTest executable on the test support; each program named after
# PROGRAMS is built first and its path is handed to the tests as the macro
# <EXECUTABLE>_PATH; the LIBRARIES (a program's <executable>_logic) are
# linked in. The sources after POSIX need the POSIX system (fork, a
# pseudo-terminal, the POSIX file calls) and are left out of a Windows build;
# a test without sources left is not built there. Nothing when
# DICTPREP_TESTS is off.
function(add_tests name)
  if(NOT DICTPREP_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "POSIX;PROGRAMS;LIBRARIES")
  set(sources ${ARG_UNPARSED_ARGUMENTS})
  if(NOT WIN32)
    list(APPEND sources ${ARG_POSIX})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE dictprep_test_support ${ARG_LIBRARIES}
                        GTest::gtest_main GTest::gmock dictprep_options)
  foreach(program IN LISTS ARG_PROGRAMS)
    string(TOUPPER ${program} upper)
    add_dependencies(${name} ${program})
    target_compile_definitions(${name} PRIVATE ${upper}_PATH="$<TARGET_FILE:${program}>")
  endforeach()
  if(CMAKE_CROSSCOMPILING)
    # Listed under Wine when ctest starts (not at build time, when no Wine
    # server runs yet), and run while the server runs.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES FIXTURES_REQUIRED wine)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
