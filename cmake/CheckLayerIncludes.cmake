# Fails when a file of a lower layer includes a header of a layer above it.
# Run as a test: cmake -DKLUX_SOURCE_DIR=... -P CheckLayerIncludes.cmake
#
# Each rule names a folder of src/ and the folders its files may include from
# (the folder itself always may). platform/web/ is the browser program's
# entry and sits above everything, so it is not held to platform's rule.
cmake_minimum_required(VERSION 3.20)

set(rules
  "platform:"
  "model:platform"
  "projection:model,platform")

set(bad "")
foreach(rule ${rules})
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(LENGTH parts n)
  set(allowed ${folder})
  if(n GREATER 1)
    list(GET parts 1 below)
    string(REPLACE "," ";" below "${below}")
    list(APPEND allowed ${below})
  endif()
  file(GLOB_RECURSE files ${KLUX_SOURCE_DIR}/src/${folder}/*.h ${KLUX_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER files EXCLUDE REGEX "/src/platform/web/")
  if(NOT files)
    message(FATAL_ERROR "no sources under src/${folder}")
  endif()
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]*" top "${header}")
      if(NOT header MATCHES "/")
        continue()  # a header beside the file
      endif()
      if(NOT top IN_LIST allowed)
        file(RELATIVE_PATH rel ${KLUX_SOURCE_DIR} ${f})
        string(APPEND bad "\n  ${rel} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "includes that climb a layer:${bad}")
endif()
