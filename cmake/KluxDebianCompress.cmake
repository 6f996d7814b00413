# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree of the Debian
# package: the manual page compressed, and the changelog Debian asks for
# (changelog.gz: the package's version has no Debian revision, so it counts
# as a native package), written for this version (its date follows SOURCE_DATE_EPOCH when set).
# gzip -n keeps no name or time stamp in the files.
string(TIMESTAMP KLUX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(staged IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY)
  file(GLOB_RECURSE pages "${staged}/*/share/man/man1/*.1")
  foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -n -9 -f "${page}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "cannot compress ${page}")
    endif()
  endforeach()
  file(GLOB docs LIST_DIRECTORIES true "${staged}/*/share/doc/klux")
  foreach(doc IN LISTS docs)
    configure_file("${CPACK_KLUX_CHANGELOG}" "${doc}/changelog" @ONLY)
    execute_process(COMMAND gzip -n -9 -f "${doc}/changelog" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "cannot compress ${doc}/changelog")
    endif()
  endforeach()
endforeach()
