# Installing (cmake --install build --prefix PREFIX) and the Debian package
# (cpack -G DEB in the build folder).
#
#   PREFIX/bin/klux                      the program
#   PREFIX/lib/klux/klux-*.so            its modules, found relative to bin/klux
#   PREFIX/share/klux/                   world maps and fonts, likewise
#   PREFIX/share/man/man1/klux.1         the manual page
#   PREFIX/share/applications/klux.desktop and the hicolor icon
#   PREFIX/share/doc/klux/               README, copyright and the data notes
#
# The program finds its modules and data through paths relative to its own
# folder, so the installed tree can be moved as a whole.
include(GNUInstallDirs)
# Installing and packaging take the files already built (cmake --build build
# --target klux builds the program and its modules); they never start a
# build of every test and benchmark first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# A build instrumented for the tests (build-test/ of scripts/test.sh, or a
# fuzzing build) is no program to hand on: installing and packaging it are
# refused before anything is copied. The install tests, which check the tree
# of the test build itself, set KLUX_INSTALL_INSTRUMENTED=1.
set(KLUX_INSTRUMENTED_STOP)
if(KLUX_SANITIZE OR KLUX_FUZZ)
  set(KLUX_INSTRUMENTED_REFUSAL "klux: ${CMAKE_BINARY_DIR} is a build with AddressSanitizer and UBSan for the tests; install or package the release build instead (./scripts/run.sh makes it in build/, or: cmake -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_SOURCE_DIR}/build && cmake --build ${CMAKE_SOURCE_DIR}/build --target klux)")
  # The line as it is (FATAL_ERROR would wrap it), then the stop.
  set(KLUX_INSTRUMENTED_STOP "if(NOT \"\$ENV{KLUX_INSTALL_INSTRUMENTED}\" STREQUAL \"1\")
  message(NOTICE \"${KLUX_INSTRUMENTED_REFUSAL}\")
  message(FATAL_ERROR \"refused: a sanitized build\")
endif()
")
  install(CODE "${KLUX_INSTRUMENTED_STOP}")
endif()

set(KLUX_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/klux)
set(KLUX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/klux)
set(KLUX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/klux)
# With the usual relative folders the prefix drops out of these paths, so any
# --prefix given to cmake --install, or a later move, keeps them true.
file(RELATIVE_PATH KLUX_MODULE_DIR_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/klux)
file(RELATIVE_PATH KLUX_DATA_DIR_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/klux)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/dos/program_files.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             KLUX_MODULE_DIR_FROM_PROGRAM="${KLUX_MODULE_DIR_FROM_PROGRAM}"
             KLUX_DATA_DIR_FROM_PROGRAM="${KLUX_DATA_DIR_FROM_PROGRAM}")

install(TARGETS klux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS klux-sdl klux-gis klux-render klux-geo klux-proj LIBRARY DESTINATION ${KLUX_INSTALL_MODULEDIR})
file(GLOB KLUX_FONT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.FON)
install(FILES ${CMAKE_SOURCE_DIR}/data/KLUX4.MAP ${CMAKE_SOURCE_DIR}/data/KLUX4I.MAP ${KLUX_FONT_FILES}
        DESTINATION ${KLUX_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/klux.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/dist/klux.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/klux.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/dist/copyright
              ${CMAKE_SOURCE_DIR}/data/KLUX4.txt ${CMAKE_SOURCE_DIR}/data/KLUX4I.txt ${CMAKE_SOURCE_DIR}/data/FONTS.txt
        DESTINATION ${KLUX_INSTALL_DOCDIR})

# The Debian package.
# The package's maintainer. PLACEHOLDER: the name and the .example address
# stand until the package has a real maintainer; this is the one place to
# put one (or -DKLUX_PACKAGE_MAINTAINER="Name <address>" when configuring).
set(KLUX_PACKAGE_MAINTAINER "KARTOLUX developers <maintainers@kartolux.example>" CACHE STRING
    "Maintainer field of the Debian package (a placeholder until there is a real one)")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME klux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KLUX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive map-projection program")
# The summary above is the first line of the package's description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KARTOLUX draws maps in cylindrical, conic, azimuthal and world
projections, with graticules, texts and the coastlines, borders and rivers
of boundary files (its own formats and GDAL's vector formats: Shapefiles,
GeoJSON, GeoPackages, KML, GML and more): in a window that shows a PC
graphics screen with text windows and menus, headless from key scripts, or
straight from a saved design into a file.
.
Its files are PNG, SVG and PDF pictures, with land, water and GIS polygons
filled; GeoTIFF, GeoPackage and GeoJSON that GIS tools place on the Earth,
in the design's coordinate reference system, which it also prints as a
PROJ string and WKT2; PCX, PIC, CGM and ASCII files, grid files, reports,
design files and printer streams. A drawn map turns by hand.
.
The window needs SDL2, the pictures Cairo, the GIS files and the
georeferenced outputs GDAL and PROJ, and the catalogue of PROJ's
projections PROJ: they are recommended, so that a server can do without a
desktop.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Dependencies come from dpkg-shlibdeps, but per file: the program's
# libraries are required, the modules' ones only recommended. CPack's own
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS runs dpkg-shlibdeps once over every file of
# a package and puts all it finds into Depends, so it is run here instead,
# when cpack starts, on the built files.
# The installed files carry no RPATH: everything they link lies in the
# system's library folders, and so do the sanitizer runtimes of a
# KLUX_SANITIZE build, whose package (the one the tests make) therefore also
# depends on libasan and libubsan.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/KluxCPackProject.cmake CONTENT
"${KLUX_INSTRUMENTED_STOP}set(KLUX_PROGRAM_FILE \"$<TARGET_FILE:klux>\")
set(KLUX_MODULE_FILES \"$<TARGET_FILE:klux-sdl>;$<TARGET_FILE:klux-gis>;$<TARGET_FILE:klux-render>;$<TARGET_FILE:klux-geo>;$<TARGET_FILE:klux-proj>\")
set(KLUX_SHLIBDEPS_DIR \"${CMAKE_BINARY_DIR}/CPackShlibdeps\")
include(\"${CMAKE_SOURCE_DIR}/cmake/KluxDebianDepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/KluxCPackProject.cmake)
# Debian keeps manual pages and changelogs compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/KluxDebianCompress.cmake)
set(CPACK_KLUX_CHANGELOG ${CMAKE_SOURCE_DIR}/dist/changelog.in)
include(CPack)
