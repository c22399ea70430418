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
  install_tool(${name})
endfunction()

# add_tests(<name> <sources...> [PROGRAMS <executable>...] [LIBRARIES <library>...])
# A GoogleTest executable on the test support; each program named after
# PROGRAMS is built first and its path is handed to the tests as the macro
# <EXECUTABLE>_PATH; the LIBRARIES (a program's <executable>_logic) are
# linked in. Nothing when DICTPREP_TESTS is off.
function(add_tests name)
  if(NOT DICTPREP_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PROGRAMS;LIBRARIES")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE dictprep_test_support ${ARG_LIBRARIES}
                        GTest::gtest_main GTest::gmock dictprep_options)
  foreach(program IN LISTS ARG_PROGRAMS)
    string(TOUPPER ${program} upper)
    add_dependencies(${name} ${program})
    target_compile_definitions(${name} PRIVATE ${upper}_PATH="$<TARGET_FILE:${program}>")
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
