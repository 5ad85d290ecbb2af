# A layer's include path holds a link to its own folder and nothing else, so an include that points at a layer it does
# not depend on fails to compile.
function(tavix_expose target scope folder)
  cmake_path(GET folder FILENAME name)
  set(view ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view}/${name} SYMBOLIC)
  target_include_directories(${target} ${scope} ${view})
endfunction()

# A static library of every source under `folder`, but for a program's main.cpp.
function(tavix_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/empty.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()
  add_library(${target} STATIC ${sources})
  tavix_expose(${target} PUBLIC ${folder})
endfunction()

# System libraries are on every include path, so a layer that must not see them gets headers that refuse: every header
# of the devices' and services' libraries, not only their main ones.
function(tavix_forbid_drivers target)
  set(view ${CMAKE_BINARY_DIR}/include/forbidden)
  set(headers sqlite3.h sqlite3ext.h)
  set(folders SDL2 GL GLES GLES2 GLES3 EGL KHR bullet recastnavigation AL enet SQLiteCpp curl)
  foreach(root /usr/include /usr/include/${CMAKE_LIBRARY_ARCHITECTURE})
    list(TRANSFORM folders APPEND /* OUTPUT_VARIABLE patterns)
    list(TRANSFORM patterns PREPEND ${root}/)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${patterns})
    list(APPEND headers ${found})
  endforeach()
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${view}/${header} CONTENT "#error This layer reaches devices and services through platform/\n")
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
endfunction()
