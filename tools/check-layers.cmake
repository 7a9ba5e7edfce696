# Fails when a source file includes a header from a layer above its own.
# The layers, lowest first; a folder may include its own headers and those of
# the folders before it. Tests obey the layer of the folder they mirror.
#   cmake -DSOURCE_DIR=<checkout> -P tools/check-layers.cmake
set(layers platform text slip storage import print export report session controls/geometry controls dialogs window app)

function(layer_of folder out)
  list(FIND layers "${folder}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(root src tests)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/${root} ${SOURCE_DIR}/${root}/*.h ${SOURCE_DIR}/${root}/*.cpp)
  foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    layer_of("${folder}" own)
    if(own EQUAL -1)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${root}/${file} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      get_filename_component(target ${header} DIRECTORY)
      layer_of("${target}" used)
      if(used GREATER own)
        string(APPEND faults "  ${root}/${file} (${folder}) includes ${header} (${target})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that point up a layer:\n${faults}Layers, lowest first: ${layers}")
endif()
message(STATUS "Every include points to its own layer or one below it.")
