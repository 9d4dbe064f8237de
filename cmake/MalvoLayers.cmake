# The system's code is one static library per layer, lowest first:
#   platform <- reportpack <- designer <- inspector <- app
# Each layer's directory under src/ lists its sources in its CMakeLists.txt
# and links only the layers below it. A source may include the headers of
# its own layer and of the layers below.
set(MALVO_LAYERS platform reportpack designer inspector app)

# malvo_add_layer_library(<target> LINKS <lower layer libraries>...)
function(malvo_add_layer_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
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
