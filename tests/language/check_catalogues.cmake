# Every catalogue in PO_DIR is valid (msgfmt --check), complete (no untranslated or fuzzy message) and holds
# exactly the texts of the template (msgcmp both ways, so a text gone from the app is gone from each).
file(GLOB catalogues ${PO_DIR}/*.po)
list(LENGTH catalogues count)
if(count EQUAL 0)
  message(FATAL_ERROR "no catalogue in ${PO_DIR}")
endif()
set(failed "")
foreach(po ${catalogues})
  get_filename_component(code ${po} NAME_WE)
  execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${po}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE statistics)
  string(STRIP "${statistics}" statistics)
  message(STATUS "${code}: ${statistics}")
  if(NOT status EQUAL 0 OR statistics MATCHES "untranslated|fuzzy" OR NOT statistics MATCHES "translated")
    string(APPEND failed "${code}: ${statistics}\n")
  endif()
  execute_process(COMMAND ${MSGCMP} --use-untranslated ${po} ${PO_DIR}/armcoach.pot
                  RESULT_VARIABLE missing ERROR_VARIABLE why)
  execute_process(COMMAND ${MSGCMP} --use-untranslated ${PO_DIR}/armcoach.pot ${po}
                  RESULT_VARIABLE extra ERROR_VARIABLE why_extra)
  if(NOT missing EQUAL 0 OR NOT extra EQUAL 0)
    string(APPEND failed "${code}: not the template's texts\n${why}${why_extra}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
