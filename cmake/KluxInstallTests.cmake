# The installed program, its package, manual page, desktop entry and the
# README's examples (scripts in tests/install). One install and one package
# build in all; the two install tests share nothing but the build, so they
# may run side by side.
set(KLUX_INSTALL_TEST_DIR ${CMAKE_BINARY_DIR}/install-test)
add_test(NAME klux.version COMMAND klux --version)
set_tests_properties(klux.version PROPERTIES PASS_REGULAR_EXPRESSION "^klux ${PROJECT_VERSION} \\(KARTOLUX version 1\\.30\\)\n$")
add_test(NAME install.tree
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_tree_test.sh
                 ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${KLUX_INSTALL_TEST_DIR}/tree)
add_test(NAME install.debian_package
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/debian_package_test.sh
                 ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${KLUX_INSTALL_TEST_DIR}/deb ${PROJECT_VERSION})
# The package is built and unpacked: with the longest tests first, rather
# than last with one core idle.
set_tests_properties(install.tree install.debian_package PROPERTIES TIMEOUT 600 COST 100)
# The test build is sanitized, and installing or packaging such a build is
# refused unless asked for, as these two tests ask; the refusal has its own.
if(KLUX_SANITIZE)
  set_tests_properties(install.tree install.debian_package PROPERTIES ENVIRONMENT KLUX_INSTALL_INSTRUMENTED=1)
  add_test(NAME install.instrumented_refused
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/instrumented_refusal_test.sh
                   ${CMAKE_BINARY_DIR} ${KLUX_INSTALL_TEST_DIR}/refused)
  set_tests_properties(install.instrumented_refused PROPERTIES TIMEOUT 600)
endif()
add_test(NAME install.manual_page
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_manual_page.sh $<TARGET_FILE:klux> ${CMAKE_SOURCE_DIR}/dist/klux.1)
# The README's examples, as written, from the top of a clone.
add_test(NAME install.readme_examples
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_readme_examples.sh $<TARGET_FILE:klux> ${CMAKE_SOURCE_DIR}
                 ${KLUX_INSTALL_TEST_DIR}/readme)
add_test(NAME install.desktop_entry
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_desktop_entry.sh
                 ${CMAKE_SOURCE_DIR}/dist/klux.desktop ${CMAKE_SOURCE_DIR}/dist/klux.svg)
