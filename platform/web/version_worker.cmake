# Writes each folder of pictures' bundle and the service worker's lists of files and cache version into SITE.
# A bundle, <folder>/all.txt, is every picture of the folder in one file, in the order ORDER (a file of picture
# names) gives and the rest after them: its address in the folder on one line, its SVG (all on one line) on
# the next, so that the worker keeps a folder for offline use with one request. The worker's lists are the
# shell (every file of the site but the pictures, the large icons and the languages' own files) and each
# language's own files; the version is a digest of every file's content, so a new build gets a new cache.
file(STRINGS ${ORDER} order REGEX "^[^#]")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SITE} ${SITE}/art ${SITE}/art.*)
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
  # The icons the browser takes for an installed app's home screen are not needed to run it offline, and a
  # language's files (its catalogue, the letters beyond ASCII) only where it is spoken.
  if(NOT f MATCHES "^art(\\.[^/]+)?/" AND NOT f MATCHES "^icons/icon-(180|512|maskable-512)\\.png$"
     AND NOT f MATCHES "^locale/" AND NOT f MATCHES "^fonts/.*-latin\\.woff2$")
    string(APPEND shell "  './${f}',\n")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)

# Each language's own files: its catalogue, the list of its pictures, the notices said in place of the app and
# the fonts' other letters (its pictures come in its folders' bundles).
file(GLOB catalogues RELATIVE ${SITE}/locale ${SITE}/locale/*.mo)
set(latin ${files})
list(FILTER latin INCLUDE REGEX "^fonts/.*-latin\\.woff2$")
list(TRANSFORM latin PREPEND "'./")
list(TRANSFORM latin APPEND "'")
list(JOIN latin ", " latin)
set(languages "")
foreach(mo ${catalogues})
  string(REGEX REPLACE "\\.mo$" "" code ${mo})
  string(APPEND languages "  ${code}: ['./locale/${mo}', './locale/pictures.json', './locale/notices.json', ${latin}],\n")
endforeach()

file(READ ${SITE}/sw.js worker)
string(REPLACE "'@VERSION@'" "'${version}'" worker "${worker}")
string(REPLACE "  '@SHELL@',\n" "${shell}" worker "${worker}")
string(REPLACE "  '@LANGUAGES@': [],\n" "${languages}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
