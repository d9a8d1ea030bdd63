# Writes each folder of pictures' bundle and the service worker's list of files and cache version into SITE.
# A bundle, <folder>/all.txt, is every picture of the folder in one file, in the order ORDER (a file of picture
# names) gives and the rest after them: its address on one line, its SVG (all on one line) on the next, so that
# the worker keeps a folder for offline use with one request. The worker's list is the shell (every file of
# the site but the pictures and the large icons); the version is a digest of every file's content, so a new
# build gets a new cache.
file(STRINGS ${ORDER} order REGEX "^[^#]")
file(GLOB folders RELATIVE ${SITE} ${SITE}/art ${SITE}/art.*)
foreach(folder ${folders})
  file(GLOB_RECURSE left RELATIVE ${SITE}/${folder} ${SITE}/${folder}/*.svg)
  list(SORT left)
  set(pictures "")
  foreach(name ${order})
    set(frames ${left})
    list(FILTER frames INCLUDE REGEX "^${name}/")
    list(APPEND pictures ${frames})
    if(frames)
      list(REMOVE_ITEM left ${frames})
    endif()
  endforeach()
  list(APPEND pictures ${left})
  set(bundle "")
  foreach(f ${pictures})
    file(READ ${SITE}/${folder}/${f} svg)
    string(APPEND bundle "${f}\n${svg}\n")
  endforeach()
  file(WRITE ${SITE}/${folder}/all.txt "${bundle}")
endforeach()

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(shell "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
  # The icons the browser takes for an installed app's home screen are not needed to run it offline.
  if(NOT f MATCHES "^art(\\.[^/]+)?/" AND NOT f MATCHES "^icons/icon-(180|512|maskable-512)\\.png$")
    string(APPEND shell "  './${f}',\n")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)

file(READ ${SITE}/sw.js worker)
string(REPLACE "'@VERSION@'" "'${version}'" worker "${worker}")
string(REPLACE "  '@SHELL@',\n" "${shell}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
