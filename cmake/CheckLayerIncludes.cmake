# Fails when a file includes a header of a folder it may not include: a
# layer above its own, or a module beside it that it does not build on.
# Run as a test: cmake -DKLUX_SOURCE_DIR=... -P CheckLayerIncludes.cmake
#
# Each rule names a folder of src/ and the folders its files may include from
# (the folder itself always may). A file, and an included header, belongs to
# the longest folder of the rules its path begins with, so platform/sdl/ is a
# folder of its own while platform/dos/ and platform/kit/ are platform's. Every
# folder of src/ must be covered by a rule; main.cpp, the program's entry,
# stands above them all. ARCHITECTURE.md's table shows the same rules.
cmake_minimum_required(VERSION 3.20)

set(rules
  "platform:"
  "platform/sdl:platform"
  "platform/web:platform"
  "model:platform"
  "projection:model,platform"
  "sphere:projection,model,platform"
  "ui:projection,model,platform"
  "output:ui,projection,model,platform"
  "mapdata:graticule,output,ui,sphere,projection,model,platform"
  "graticule:output,ui,projection,model,platform"
  "annotation:output,ui,projection,model,platform"
  "designfile:annotation,output,ui,projection,model,platform"
  "filesel:graticule,mapdata,output,ui,projection,model,platform"
  "render:designfile,filesel,graticule,mapdata,annotation,output,ui,sphere,projection,model,platform"
  "gis:mapdata,output,projection,model,platform"
  "proj:projection,model,platform"
  "geo:gis,render,mapdata,output,sphere,projection,model,platform"
  "app:render,designfile,filesel,graticule,mapdata,annotation,output,ui,sphere,projection,model,platform"
  "web:app,render,designfile,filesel,graticule,mapdata,annotation,output,ui,sphere,projection,model,platform,platform/web")

set(folders "")
foreach(rule ${rules})
  string(REGEX MATCH "^[^:]*" folder "${rule}")
  list(APPEND folders ${folder})
endforeach()

# The folder of the rules a path under src/ belongs to, or "" for none.
function(folder_of path out)
  set(best "")
  string(LENGTH "" bestLength)
  foreach(folder ${folders})
    string(LENGTH "${folder}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${folder}/")
      string(LENGTH "${best}" bestLength)
      string(LENGTH "${folder}" length)
      if(length GREATER bestLength)
        set(best ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(bad "")
file(GLOB_RECURSE files RELATIVE ${KLUX_SOURCE_DIR}/src ${KLUX_SOURCE_DIR}/src/*.h ${KLUX_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM files main.cpp)
if(NOT files)
  message(FATAL_ERROR "no sources under ${KLUX_SOURCE_DIR}/src")
endif()
foreach(rel ${files})
  folder_of("${rel}" folder)
  if(folder STREQUAL "")
    string(APPEND bad "\n  src/${rel} is in a folder no rule covers")
    continue()
  endif()
  set(allowed ${folder})
  foreach(rule ${rules})
    if(rule MATCHES "^${folder}:(.*)$")
      string(REPLACE "," ";" below "${CMAKE_MATCH_1}")
      list(APPEND allowed ${below})
    endif()
  endforeach()
  file(STRINGS ${KLUX_SOURCE_DIR}/src/${rel} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # a header beside the file
    endif()
    folder_of("${header}" target)
    if(target STREQUAL "")
      string(APPEND bad "\n  src/${rel} includes ${header}, which is in no folder of the rules")
    elseif(NOT target IN_LIST allowed)
      string(APPEND bad "\n  src/${rel} (${folder}) includes ${header} (${target})")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "includes that climb a layer or cross to a module not below:${bad}")
endif()
