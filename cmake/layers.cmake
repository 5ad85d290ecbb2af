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

# System libraries are on every include path, so a layer that must not see them gets headers that refuse.
function(tavix_forbid_drivers target)
  set(view ${CMAKE_BINARY_DIR}/include/forbidden)
  foreach(header SDL2/SDL.h GLES3/gl3.h bullet/btBulletDynamicsCommon.h AL/al.h enet/enet.h sqlite3.h
                 SQLiteCpp/SQLiteCpp.h curl/curl.h)
    file(CONFIGURE OUTPUT ${view}/${header} CONTENT "#error This layer reaches devices and services through platform/\n")
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
endfunction()
