# How the build keeps the core's layers apart: each target sees its own headers and those of what it links, and
# no other header of the tree, so an include against the arrows fails to compile instead of building quietly.

# Stages HEADERS (paths in the source tree) as symbolic links under build/include/TARGET/, each at its path from
# the source root, and puts that folder on TARGET's include path with SCOPE. The folder is rebuilt on every
# configure, so a header that moved or went away leaves no link behind.
function(armcoach_stage_headers target scope)
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${stage})
  foreach(header ${ARGN})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${header})
    get_filename_component(folder ${stage}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${stage}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${stage})
endfunction()

# Stages the headers of the source tree's FOLDERs, without their subfolders, for TARGET (a platform, the tests,
# the benchmarks).
function(armcoach_stage_folders target scope)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE folders)
  list(TRANSFORM folders APPEND /*.h OUTPUT_VARIABLE patterns)
  file(GLOB headers CONFIGURE_DEPENDS ${patterns})
  armcoach_stage_headers(${target} ${scope} ${headers})
endfunction()

# armcoach_layer(NAME [FOLDER folder] [ONLY file...] [EXCEPT file...] [DEPENDS layer...])
# The static library armcoach_NAME from the files of FOLDER (NAME by default, subfolders included): all of them,
# only those given, or all but those given (names relative to FOLDER). It links the layers it DEPENDS on, which
# are the arrows it may follow, and adds FOLDER to the caller's ARMCOACH_CORE_FOLDERS, the list the tests and the
# lint read.
function(armcoach_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "FOLDER" "ONLY;EXCEPT;DEPENDS")
  if(NOT layer_FOLDER)
    set(layer_FOLDER ${name})
  endif()
  set(root ${CMAKE_SOURCE_DIR}/${layer_FOLDER})
  if(layer_ONLY)
    list(TRANSFORM layer_ONLY PREPEND ${root}/ OUTPUT_VARIABLE files)
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/*.h ${root}/*.cpp)
    list(TRANSFORM layer_EXCEPT PREPEND ${root}/)
    list(REMOVE_ITEM files ${layer_EXCEPT})
  endif()
  set(headers ${files})
  list(FILTER headers INCLUDE REGEX "\\.h$")

  set(target armcoach_${name})
  add_library(${target} STATIC ${files})
  list(TRANSFORM layer_DEPENDS PREPEND armcoach_)
  target_link_libraries(${target} PUBLIC ${layer_DEPENDS})
  armcoach_stage_headers(${target} PUBLIC ${headers})

  set(folders ${ARMCOACH_CORE_FOLDERS} ${layer_FOLDER})
  list(REMOVE_DUPLICATES folders)
  set(ARMCOACH_CORE_FOLDERS ${folders} PARENT_SCOPE)
endfunction()
