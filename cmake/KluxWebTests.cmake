# The browser build's tests, run from the native build's CTest: a fixture
# builds the page and the node unit tests with emscripten in the web
# preset's folder (build-web/, where `cmake --build --preset web` builds
# the page too, so the page is built once for both), then test_web drives
# the page in headless Chromium, and the unit tests of
# KLUX_NODE_TEST_FOLDERS run under node. Without emcc none of this is
# registered; without Chromium test_web skips.
find_program(KLUX_EMCMAKE emcmake)
find_program(KLUX_NODE NAMES node nodejs)
find_program(KLUX_CHROMIUM NAMES chromium chromium-browser google-chrome)
set(KLUX_WEB_BUILD_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH
    "Where the browser tests build the page (the web preset's folder)")

if(KLUX_EMCMAKE AND KLUX_NODE)
  add_test(NAME web_build
           COMMAND ${CMAKE_SOURCE_DIR}/tests/web/build_page.sh ${CMAKE_SOURCE_DIR} ${KLUX_WEB_BUILD_DIR})
  # Started first (CTest runs the costliest first): the page's build is the
# longest step of a run, and the browser tests wait for it.
set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_page TIMEOUT 3000 COST 10000)
  # WebAssembly is 32-bit: files past 4 GB are for the native program; and
  # under node there is no page to bring GDAL, so GIS files are read only
  # natively there (the browser tests read them on the page).
  set(KLUX_NODE_SKIP_mapdata
      StreamedReading.AFileOfEightGigabytesIsReadAsFarAsItsData
      BoundaryPass.AHostNamedFileIsReadByItsHostName
      BoundaryPass.GisNoticesAndTheLayerWithoutCoordinateSystem
      Page90Readers.InvalidGisPointsAreCountedOnTheStatusLine)
  foreach(name ${KLUX_NODE_TEST_FOLDERS})
    set(filter)
    if(KLUX_NODE_SKIP_${name})
      list(JOIN KLUX_NODE_SKIP_${name} ":" skipped)
      set(filter "--gtest_filter=-${skipped}")
    endif()
    add_test(NAME node_${name} COMMAND ${KLUX_NODE} ${KLUX_WEB_BUILD_DIR}/tests/node_test_${name}.js ${filter})
    set_tests_properties(node_${name} PROPERTIES FIXTURES_REQUIRED web_page TIMEOUT 600)
  endforeach()
endif()

if(TARGET test_web)
  target_sources(test_web PRIVATE ${CMAKE_SOURCE_DIR}/tests/sessions/session.cpp
                                  ${CMAKE_SOURCE_DIR}/tests/sessions/png_pixels.cpp)
  target_include_directories(test_web PRIVATE ${CMAKE_SOURCE_DIR}/tests/sessions)
  # The GIS files drawn on the page are written with GDAL's own writers.
  target_link_libraries(test_web PRIVATE GDAL::GDAL)
  target_compile_definitions(test_web PRIVATE
    KLUX_WEB_PAGE_DIR="${KLUX_WEB_BUILD_DIR}/web"
    KLUX_CHROMIUM="${KLUX_CHROMIUM}"
    KLUX_NODE="${KLUX_NODE}"
    KLUX_CDP_DRIVER="${CMAKE_SOURCE_DIR}/tests/web/cdp_driver.mjs")
endif()
