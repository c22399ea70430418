# The Windows build (toolchain cmake/mingw-w64.cmake): each program one .exe
# that needs no DLL beyond the system's; a cross-build runs its tests under Wine.
add_link_options(-static)

if(CMAKE_CROSSCOMPILING)
  # Every Windows program of the build runs through this, with a Wine prefix
  # of the build's own (made on first use).
  set(DICTPREP_WINE_RUN sh ${PROJECT_SOURCE_DIR}/cmake/wine-run ${CMAKE_BINARY_DIR}/wine)
  message(STATUS "The tests run under Wine in the prefix ${CMAKE_BINARY_DIR}/wine (about 700 MB, made "
                 "by the first test run; removed with the build folder)")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DICTPREP_WINE_RUN})
endif()
