# krv_library(NAME DIRS dir... LINKS lib...)
# A static library made of every .cpp/.h (and .qrc) directly in the given folders. Each
# library is named here, in its own area's CMakeLists.txt, and links what it uses; nothing is
# picked by file-name patterns across areas.
function(krv_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()
