# Run at build time by malvo_check_layer() (MalvoLayers.cmake), with
# -DCONFIG=<the target's settings>. Fails when a file of the layer's
# directory includes a header of a layer it may not include, climbs out of
# its directory with "../", or is not listed among the target's sources.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

set(faults "")
set(listed "")
foreach(file IN LISTS SOURCES)
  cmake_path(NORMAL_PATH file)
  list(APPEND listed "${file}")
endforeach()

file(GLOB_RECURSE present "${ROOT}/${LAYER}/*.cpp" "${ROOT}/${LAYER}/*.h")
list(JOIN MAY_INCLUDE ", " allowed)
foreach(file IN LISTS present)
  string(REPLACE "${ROOT}/" "src/" shown "${file}")
  if(NOT file IN_LIST listed)
    string(APPEND faults "  ${shown}: not listed in the sources of ${TARGET}"
      " (src/${LAYER}/CMakeLists.txt)\n")
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      string(APPEND faults "  ${shown}: includes \"${header}\", outside its own directory\n")
    elseif(header MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST ALL_LAYERS
           AND NOT CMAKE_MATCH_1 IN_LIST MAY_INCLUDE)
      string(APPEND faults "  ${shown}: includes \"${header}\" of the ${CMAKE_MATCH_1} layer;"
        " ${LAYER} may include ${allowed} only\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that break the layers (platform <- reportpack"
    " <- designer <- inspector <- app):\n${faults}")
endif()
file(TOUCH "${STAMP}")
