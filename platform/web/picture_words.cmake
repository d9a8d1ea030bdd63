# Writes SITE/locale/pictures.json: for each language whose pictures with words are in the site
# (images.CODE/NAME/FRAME.webp), the names of those pictures, {"de":["continue","done",…],…}. A page that
# speaks the language fetches these pictures from the language's folder and every other from images/.
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SITE} ${SITE}/images.*)
list(SORT folders)
set(json "{")
foreach(folder ${folders})
  string(REGEX REPLACE "^images\\." "" code ${folder})
  file(GLOB names LIST_DIRECTORIES true RELATIVE ${SITE}/${folder} ${SITE}/${folder}/*)
  list(SORT names)
  list(TRANSFORM names PREPEND "\"")
  list(TRANSFORM names APPEND "\"")
  list(JOIN names "," listed)
  if(NOT json STREQUAL "{")
    string(APPEND json ",")
  endif()
  string(APPEND json "\"${code}\":[${listed}]")
endforeach()
file(WRITE ${SITE}/locale/pictures.json "${json}}\n")
