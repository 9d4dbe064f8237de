# Run at build time by malvo_check_layers() (MalvoLayers.cmake), with
# -DCONFIG=<the target's settings>. Fails when a file of the target's
# directories includes a header of a layer it may not include, climbs out of
# its directory with "../", or is not listed among the target's sources.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

set(faults "")
set(listed "")
foreach(file IN LISTS SOURCES)
  cmake_path(NORMAL_PATH file)
  list(APPEND listed "${file}")
endforeach()

foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE present "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.h")
  foreach(file IN LISTS present)
    string(REPLACE "${ROOT}/" "src/" shown "${file}")
    if(NOT file IN_LIST listed)
      string(APPEND faults "  ${shown}: not listed in the sources of ${TARGET}"
        " (src/${dir}/CMakeLists.txt)\n")
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND faults "  ${shown}: includes \"${header}\", outside its own directory\n")
      elseif(header MATCHES "^([^/]+)/")
        set(layer "${CMAKE_MATCH_1}")
        if(layer IN_LIST ALL_LAYERS AND NOT layer IN_LIST MAY_INCLUDE)
          list(JOIN MAY_INCLUDE ", " allowed)
          string(APPEND faults "  ${shown}: includes \"${header}\" of the ${layer} layer;"
            " ${dir} may include ${allowed} only\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that break the layers (platform <- reportpack"
    " <- designer <- inspector <- app):\n${faults}")
endif()
file(TOUCH "${STAMP}")
