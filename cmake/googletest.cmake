# GoogleTest: the system's, or, for a cross-build, built from its sources
# (Debian's googletest package puts them in /usr/src/googletest).
if(CMAKE_CROSSCOMPILING)
  set(DICTPREP_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for a cross-build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its targets come with the GTest:: names of the system package; its old
  # CMake files do not take the optimisation across files.
  block()
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
    add_subdirectory(${DICTPREP_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endblock()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
