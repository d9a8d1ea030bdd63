# Fails when a source of the given folders includes a header by a path that climbs out of its folder
# ("../"): the compiler looks beside the including file first, so such an include would pass the layers'
# include paths unseen.
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"[.][.]/")
    if(climbing)
      file(RELATIVE_PATH name ${ROOT} ${source})
      list(APPEND found "${name}: ${climbing}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "includes that climb out of their folder:\n${found}")
endif()
