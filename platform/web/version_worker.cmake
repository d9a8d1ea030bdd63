# Writes each folder of pictures' two bundles and the service worker's lists of files and cache version into
# SITE. A bundle is pictures of the folder in one file, in the order ORDER (a file of picture names) gives: its
# address in the folder on one line, its SVG (all on one line) on the next. <folder>/menu.txt holds the
# pictures ORDER names above its line ---, those the main menu draws, which the page asks for before its first
# frame; <folder>/rest.txt every other, those ORDER names first, so that the page and the worker have a
# folder with two requests. The worker's lists are the shell (every file of the site the page runs on offline:
# not the pictures, the large icons, the languages' own files, nor, unless MODULES_OFFLINE is ON, the modules
# and the glue that app.js holds bundled) and each language's own files; the version is a digest of every
# file's content, so a new build gets a new cache.
file(STRINGS ${ORDER} order REGEX "^[^#]")
list(FIND order "---" line)
if(line EQUAL -1)
  message(FATAL_ERROR "${ORDER} has no line --- after the main menu's pictures")
endif()
list(SUBLIST order 0 ${line} menu_names)
math(EXPR line "${line} + 1")
list(SUBLIST order ${line} -1 rest_names)
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SITE} ${SITE}/art ${SITE}/art.*)
foreach(folder ${folders})
  file(GLOB_RECURSE left RELATIVE ${SITE}/${folder} ${SITE}/${folder}/*.svg)
  list(SORT left)
  foreach(part menu rest)
    set(pictures "")
    foreach(name ${${part}_names})
      set(frames ${left})
      list(FILTER frames INCLUDE REGEX "^${name}/")
      list(APPEND pictures ${frames})
      if(frames)
        list(REMOVE_ITEM left ${frames})
      endif()
    endforeach()
    if(part STREQUAL "rest")
      list(APPEND pictures ${left})
    endif()
    set(bundle "")
    foreach(f ${pictures})
      file(READ ${SITE}/${folder}/${f} svg)
      string(APPEND bundle "${f}\n${svg}\n")
    endforeach()
    file(WRITE ${SITE}/${folder}/${part}.txt "${bundle}")
  endforeach()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(shell "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
  # The icons the browser takes for an installed app's home screen are not needed to run it offline, a
  # language's files (its catalogue, the letters beyond ASCII) only where it is spoken, and the page runs
  # app.js alone.
  if(NOT f MATCHES "^art(\\.[^/]+)?/" AND NOT f MATCHES "^icons/icon-(180|512|maskable-512)\\.png$"
     AND NOT f MATCHES "^locale/" AND NOT f MATCHES "^fonts/.*-latin\\.woff2$"
     AND (MODULES_OFFLINE OR NOT f MATCHES "\\.js$" OR f STREQUAL "app.js"))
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
