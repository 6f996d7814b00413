# The WebAssembly build with Debian's emscripten: the library without SDL,
# libpng and zlib, the page in a static folder (web/index.html, .js, .wasm,
# .data), and the unit tests that make sense under node.
#
#   cmake --preset web && cmake --build build-web -j2

set(KLUX_NODE_PATH "/usr/share/nodejs" CACHE PATH
    "Folder of Debian's node modules: emcc's optimiser needs acorn from there")
# emcc runs its JavaScript optimiser at link time.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${KLUX_NODE_PATH})
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Os")

# The page's platform layer (terminal, canvas, keys, its HTML and scripts)
# is src/platform/web; the browser program's entry, which reaches every
# layer, is src/web.
set(KLUX_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(KLUX_WEB_ENTRY_DIR ${CMAKE_SOURCE_DIR}/src/web)

file(GLOB_RECURSE KLUX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM KLUX_SOURCES
     ${CMAKE_SOURCE_DIR}/src/main.cpp
     ${KLUX_WEB_ENTRY_DIR}/web_main.cpp
     # GIS files: the page's program reads them through the page's GDAL,
     # which waits for the page; the unit tests under node have no page.
     ${KLUX_WEB_ENTRY_DIR}/web_gis_files.cpp
     ${KLUX_WEB_ENTRY_DIR}/gis_without_page.cpp
     ${KLUX_WEB_ENTRY_DIR}/catalogue_in_page.cpp
     # What the browser does its own way: window, PNG encoding, where the
     # program's own files are.
     ${CMAKE_SOURCE_DIR}/src/platform/window_terminal.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/png_writer.cpp
     # The page's files live in its memory and are written as they are; the
     # desktop's replacing of files needs system calls the page has not.
     ${CMAKE_SOURCE_DIR}/src/platform/atomic_output_file.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/dos/program_directory.cpp
     # The modules and their loaders; src/web has the page's GIS reader.
     ${CMAKE_SOURCE_DIR}/src/platform/dos/program_module.cpp
     ${CMAKE_SOURCE_DIR}/src/mapdata/gis_file_reader.cpp
     ${CMAKE_SOURCE_DIR}/src/projection/catalogue_module.cpp)
list(FILTER KLUX_SOURCES EXCLUDE REGEX "/src/platform/sdl/")
# The desktop's GDAL module is no part of the browser build: the page brings
# GDAL of its own (below).
list(FILTER KLUX_SOURCES EXCLUDE REGEX "/src/gis/")
list(FILTER KLUX_SOURCES EXCLUDE REGEX "/src/geo/")
list(FILTER KLUX_SOURCES EXCLUDE REGEX "/src/render/")
# Nor is the desktop's PROJ module: the page has no catalogue of PROJ's
# projections (web/catalogue_in_page.cpp says so).
list(FILTER KLUX_SOURCES EXCLUDE REGEX "/src/proj/")
add_library(kluxlib STATIC ${KLUX_SOURCES})
target_include_directories(kluxlib PUBLIC ${CMAKE_SOURCE_DIR}/src)
# A session ends by exception.
target_compile_options(kluxlib PUBLIC -fexceptions)
target_link_options(kluxlib PUBLIC -fexceptions -sALLOW_MEMORY_GROWTH=1)

# The page. Its own files are linked in; the world map and the fonts are
# preloaded into /klux, the program's own folder.
set(KLUX_PAGE_SCRIPTS ${KLUX_WEB_DIR}/page/drive_store.js ${KLUX_WEB_DIR}/page/drive_owner.js
    ${KLUX_WEB_DIR}/page/gis_loader.js ${KLUX_WEB_DIR}/page/klux_page.js)
set(KLUX_PAGE_FILES ${KLUX_WEB_DIR}/page/shell.html ${KLUX_WEB_DIR}/page/klux_library.js ${KLUX_PAGE_SCRIPTS})
set(KLUX_PRE_JS_OPTIONS)
foreach(f ${KLUX_PAGE_SCRIPTS})
  list(APPEND KLUX_PRE_JS_OPTIONS "SHELL:--pre-js ${f}")
endforeach()
file(GLOB KLUX_PRELOAD CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.FON)
list(APPEND KLUX_PRELOAD ${CMAKE_SOURCE_DIR}/data/KLUX4.MAP)
set(KLUX_PRELOAD_OPTIONS)
foreach(f ${KLUX_PRELOAD})
  get_filename_component(n ${f} NAME)
  list(APPEND KLUX_PRELOAD_OPTIONS "SHELL:--preload-file ${f}@/klux/${n}")
endforeach()

add_executable(klux_web ${KLUX_WEB_ENTRY_DIR}/web_main.cpp ${KLUX_WEB_ENTRY_DIR}/web_gis_files.cpp
                        ${KLUX_WEB_ENTRY_DIR}/catalogue_in_page.cpp)
target_link_libraries(klux_web PRIVATE kluxlib)
set_target_properties(klux_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web
                      LINK_DEPENDS "${KLUX_PAGE_FILES};${KLUX_PRELOAD}")
target_link_options(klux_web PRIVATE
  # Waits for keys unwind to the page and come back.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=1048576
  # A save waits, in its rename, until the browser has stored the file.
  "-sASYNCIFY_IMPORTS=[__syscall_rename]"
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
  # Debian's emcc breaks in its HTML minifier.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${KLUX_WEB_DIR}/page/shell.html"
  ${KLUX_PRE_JS_OPTIONS}
  "SHELL:--js-library ${KLUX_WEB_DIR}/page/klux_library.js"
  ${KLUX_PRELOAD_OPTIONS})

# GDAL for GIS files: gdal3.js from the npm registry, as package-lock.json
# pins it, fetched by the page only when a GIS file is first used. Its
# glue, code and data go to web/gdal/ with its licence; our reader on it to
# web/klux_gis.js.
find_program(KLUX_GZIP gzip REQUIRED)
find_program(KLUX_NPM npm REQUIRED)
set(KLUX_NPM_DIR ${CMAKE_BINARY_DIR}/npm)
set(KLUX_GDAL_PACKAGE ${KLUX_NPM_DIR}/node_modules/gdal3.js)
set(KLUX_GDAL_FILES gdal3WebAssembly.js gdal3WebAssembly.wasm gdal3WebAssembly.data)
# (Made now: the copy's commands run in it.)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web/gdal)
set(KLUX_GDAL_OUT)
foreach(f ${KLUX_GDAL_FILES} LICENSE)
  list(APPEND KLUX_GDAL_OUT ${CMAKE_BINARY_DIR}/web/gdal/${f})
endforeach()
add_custom_command(OUTPUT ${KLUX_GDAL_PACKAGE}/package.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KLUX_NPM_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${KLUX_WEB_DIR}/page/package.json ${KLUX_WEB_DIR}/page/package-lock.json ${KLUX_NPM_DIR}
  COMMAND ${KLUX_NPM} ci --prefix ${KLUX_NPM_DIR} --ignore-scripts --no-audit --no-fund --loglevel=error
  DEPENDS ${KLUX_WEB_DIR}/page/package.json ${KLUX_WEB_DIR}/page/package-lock.json
  COMMENT "gdal3.js from the npm registry"
  VERBATIM)
add_custom_command(OUTPUT ${KLUX_GDAL_OUT} ${CMAKE_BINARY_DIR}/web/klux_gis.js
  COMMAND ${CMAKE_COMMAND} -E copy ${KLUX_GDAL_PACKAGE}/build/package/gdal3WebAssembly.js
          ${KLUX_GDAL_PACKAGE}/dist/package/gdal3WebAssembly.wasm ${KLUX_GDAL_PACKAGE}/dist/package/gdal3WebAssembly.data
          ${KLUX_GDAL_PACKAGE}/LICENSE ${CMAKE_BINARY_DIR}/web/gdal
  COMMAND ${KLUX_GZIP} -6 -n -k -f ${KLUX_GDAL_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy ${KLUX_WEB_DIR}/page/klux_gis.js ${CMAKE_BINARY_DIR}/web
  COMMAND ${KLUX_GZIP} -9 -n -k -f ../klux_gis.js
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/web/gdal
  DEPENDS ${KLUX_GDAL_PACKAGE}/package.json ${KLUX_WEB_DIR}/page/klux_gis.js
  VERBATIM)
add_custom_target(klux_web_gdal DEPENDS ${KLUX_GDAL_OUT} ${CMAKE_BINARY_DIR}/web/klux_gis.js)
add_dependencies(klux_web klux_web_gdal)

# Beside each file its gzip form, for static servers that send precompressed
# files as they are (Content-Encoding: gzip); index.html tells the page the
# sizes of both, so that its loading counts the bytes that come.
set(KLUX_SIZED_FILES index.js index.wasm index.data klux_gis.js)
foreach(f ${KLUX_GDAL_FILES})
  list(APPEND KLUX_SIZED_FILES gdal/${f})
endforeach()
add_custom_command(TARGET klux_web POST_BUILD
  COMMAND ${KLUX_GZIP} -9 -n -k -f index.js index.wasm index.data
  COMMAND ${CMAKE_COMMAND} -DPAGE=index.html "-DFILES=${KLUX_SIZED_FILES}" -P ${CMAKE_SOURCE_DIR}/cmake/KluxWebSizes.cmake
  COMMAND ${KLUX_GZIP} -9 -n -k -f index.html
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/web
  VERBATIM)

# Unit tests under node, with the real file system.
set(KLUX_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources (Debian's googletest)")
if(KLUX_TESTS AND EXISTS ${KLUX_GTEST_SOURCE}/src/gtest-all.cc)
  enable_testing()
  add_library(gtest_web STATIC ${KLUX_GTEST_SOURCE}/src/gtest-all.cc ${KLUX_GTEST_SOURCE}/src/gtest_main.cc)
  target_include_directories(gtest_web SYSTEM PUBLIC ${KLUX_GTEST_SOURCE}/include PRIVATE ${KLUX_GTEST_SOURCE})
  # The tests' own code (and GoogleTest) unoptimised: compiled in a third of
  # the time, while the library they test is the page's, optimised.
  target_compile_options(gtest_web PRIVATE -w -O0)
  target_link_libraries(gtest_web PUBLIC kluxlib)
  # The fonts beside the test programs, where the program's own folder is.
  # Made first: configure_file takes a missing folder for a file name.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  file(GLOB KLUX_FONTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.FON)
  foreach(f ${KLUX_FONTS})
    configure_file(${f} ${CMAKE_BINARY_DIR}/tests COPYONLY)
  endforeach()
  foreach(name ${KLUX_NODE_TEST_FOLDERS})
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
    # Tests that need what the page has not (GDAL, Cairo, SDL, zlib, libpng)
    # stay native.
    set(srcs)
    foreach(f ${all})
      file(READ ${f} text)
      if(NOT text MATCHES "#include [<\"](gdal|ogr|cpl_|cairo|SDL|zlib|png)|gis_fixture\\.h")
        list(APPEND srcs ${f})
      endif()
    endforeach()
    add_executable(node_test_${name} ${srcs} ${KLUX_WEB_ENTRY_DIR}/gis_without_page.cpp
                   ${KLUX_WEB_ENTRY_DIR}/catalogue_in_page.cpp)
    set_target_properties(node_test_${name} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(node_test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(node_test_${name} PRIVATE -O0)
    target_link_libraries(node_test_${name} PRIVATE kluxlib gtest_web)
    target_compile_definitions(node_test_${name} PRIVATE KLUX_EXE="" KLUX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_options(node_test_${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                        -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
    add_test(NAME node_${name} COMMAND node ${CMAKE_BINARY_DIR}/tests/node_test_${name}.js)
  endforeach()
endif()
