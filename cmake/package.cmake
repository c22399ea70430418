# The packages: for Linux the Debian package (`cmake --workflow --preset
# package`), what `cmake --install` installs under /usr; for Windows a zip
# (`cmake --workflow --preset windows`) of the programs, their man pages
# as text, a README for Windows users and the example dictionary.
set(CPACK_PACKAGE_NAME dictprep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "dictprep developers")
set(CPACK_PACKAGE_VENDOR "dictprep developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "filters that prepare a German-Japanese dictionary from DOS line files")
set(CPACK_PACKAGE_DESCRIPTION [[
Seven command-line programs over DOS line files (headwords in code page
1252, glosses in Shift-JIS, CR LF line ends): glostab makes tab-separated
entry records of a pair file, umlswap3 and umlswap2 spell out umlauts in
ASCII, keysort sorts by key and nodup sets repeated keys aside, pairup and
unpair join and split pair files.]])
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME dictprep-${CPACK_PACKAGE_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The Windows users' README, with the CR LF that Notepad and `type` expect.
  set(readme ${PROJECT_SOURCE_DIR}/docs/windows/README.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
  file(READ ${readme} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/README.txt "${text}")
  install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/headwords.txt ${PROJECT_SOURCE_DIR}/examples/glosses.txt
                ${PROJECT_SOURCE_DIR}/examples/dictionary.tsv
          DESTINATION examples)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
