# Included by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends and
# Recommends from dpkg-shlibdeps, the program's libraries in one field and
# what only the modules need in the other. dpkg-shlibdeps leaves out of
# Recommends what Depends already has.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(KLUX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT KLUX_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "the Debian package needs dpkg-shlibdeps (dpkg-dev)")
endif()
# dpkg-shlibdeps reads the package's name from debian/control.
file(REMOVE_RECURSE "${KLUX_SHLIBDEPS_DIR}")
file(WRITE "${KLUX_SHLIBDEPS_DIR}/debian/control" "")
set(module_args)
foreach(module IN LISTS KLUX_MODULE_FILES)
  list(APPEND module_args -e "${module}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${KLUX_DPKG_SHLIBDEPS} -O
                        -dDepends -e "${KLUX_PROGRAM_FILE}" -dRecommends ${module_args}
                WORKING_DIRECTORY "${KLUX_SHLIBDEPS_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${KLUX_SHLIBDEPS_DIR}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${errors}")
endif()
if(output MATCHES "shlibs:Depends=([^\n]*)")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
if(output MATCHES "shlibs:Recommends=([^\n]*)")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}")
endif()
