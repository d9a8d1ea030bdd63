# The committed pictures with words (assets/images[@2x][.dark].CODE) are current with their catalogues and the
# art generator: what make_svgs.py draws from each catalogue now is what render.sh drew them from, as it
# noted in assets/art/pictures_with_words.sha256. A translation of a button's word changed without running
# render.sh fails here, naming the language and the theme.
cmake_policy(VERSION 3.20)
file(GLOB catalogues ${PO_DIR}/*.po)
list(SORT catalogues)
execute_process(COMMAND ${PYTHON} ${ART_DIR}/make_svgs.py --digest ${catalogues}
                RESULT_VARIABLE status OUTPUT_VARIABLE now ERROR_VARIABLE why)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_svgs.py --digest failed: ${why}")
endif()
file(STRINGS ${ART_DIR}/pictures_with_words.sha256 drawn)
string(REPLACE "\n" ";" now "${now}")
list(FILTER now EXCLUDE REGEX "^$")
set(stale "")
foreach(line ${now})
  string(REGEX REPLACE " [0-9a-f]+$" "" which "${line}")
  if(NOT line IN_LIST drawn)
    string(APPEND stale "  ${which}\n")
  endif()
endforeach()
list(LENGTH now count)
if(count EQUAL 0)
  message(FATAL_ERROR "no catalogue in ${PO_DIR}")
endif()
if(stale)
  message(FATAL_ERROR "these pictures with words are older than their catalogue or the art generator; run "
                      "bash assets/art/render.sh and commit what it changes:\n${stale}")
endif()
message(STATUS "${count} languages and themes of pictures with words are current")
