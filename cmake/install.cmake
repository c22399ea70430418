include(GNUInstallDirs)

# install_tool(<executable>): installs the program and its man page
# docs/man/<executable>.1: gzipped as Debian installs man pages, or for
# Windows as a plain ASCII text file with CR LF (cmake/man-page-text) in man/
# beside the programs.
function(install_tool name)
  set(page ${PROJECT_SOURCE_DIR}/docs/man/${name}.1)
  if(WIN32)
    set(text ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt)
    add_custom_command(OUTPUT ${text}
                       COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/man-page-text ${page} ${text}
                       DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/man-page-text
                       VERBATIM)
    add_custom_target(${name}_man_page ALL DEPENDS ${text})
    install(TARGETS ${name} RUNTIME DESTINATION .)
    install(FILES ${text} DESTINATION man)
    return()
  endif()
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz)
  add_custom_command(OUTPUT ${packed}
                     COMMAND sh -c "gzip -9 -n -c \"$0\" >\"$1\"" ${page} ${packed}
                     DEPENDS ${page}
                     VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${packed})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
