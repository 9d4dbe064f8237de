# The system's code is one static library per layer, lowest first:
#   platform <- reportpack <- designer <- inspector <- app
# Each layer's directory under src/ lists its sources in its CMakeLists.txt
# and links only the layer below it. A source may include the headers of
# its own layer and of the layers below; malvo_check_layer() makes the build
# of a library fail when one of its files includes a header of a layer above
# (or reaches out with "../"), and when a file of its directories is missing
# from its list.
set(MALVO_LAYERS platform reportpack designer inspector app)

# malvo_add_layer_library(<target> [LINKS <the library of the layer below>])
function(malvo_add_layer_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # The headers need C++20 too, in a project that pulls this one in.
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${arg_LINKS} Qt6::Widgets Qt6::PrintSupport)
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  if(MALVO_FUZZ)
    # libFuzzer with ASan and UBSan: the libraries are instrumented for
    # coverage, the fuzz targets link the fuzzer's main.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined
      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# malvo_check_layer(<target> <layer> [EXTRA <files>...])
# Call it once the target's sources are all listed. The layer's files may
# include the headers of the layers up to and including it in MALVO_LAYERS.
# EXTRA names files of its directory that another target builds (the
# program's main()).
function(malvo_check_layer target layer)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXTRA")
  list(FIND MALVO_LAYERS ${layer} index)
  if(index LESS 0)
    message(FATAL_ERROR "${layer} is not one of the layers: ${MALVO_LAYERS}")
  endif()
  list(SUBLIST MALVO_LAYERS 0 ${index} may_include)
  list(APPEND may_include ${layer})
  get_target_property(sources ${target} SOURCES)
  list(APPEND sources ${arg_EXTRA})
  set(config ${CMAKE_CURRENT_BINARY_DIR}/${target}-layers.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-layers.stamp)
  file(CONFIGURE OUTPUT ${config} CONTENT [[
set(TARGET "@target@")
set(ROOT "@PROJECT_SOURCE_DIR@/src")
set(ALL_LAYERS "@MALVO_LAYERS@")
set(LAYER "@layer@")
set(MAY_INCLUDE "@may_include@")
set(SOURCES "@sources@")
set(STAMP "@stamp@")
]] @ONLY)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -P ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    DEPENDS ${sources} ${config} ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
