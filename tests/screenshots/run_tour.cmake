# Runs tour.script through the desktop app in a virtual X display, from an empty data folder, leaving
# its screenshots in WORK/shots; with THEME set, in that theme. The run must end cleanly, back on the main
# menu after the reset.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(theme_options)
if(DEFINED THEME)
  set(theme_options --theme ${THEME})
endif()
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${APP} --script ${SCRIPT} --data-dir ${WORK}/data
                        ${theme_options}
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(WRITE ${WORK}/stdout.txt "${out}")
file(WRITE ${WORK}/stderr.txt "${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tour ended with status ${status}\n${err}")
endif()
string(FIND "${out}" "\"scene\":\"start\",\"controllers\":[\"start_control\"" back_home)
if(back_home EQUAL -1)
  message(FATAL_ERROR "the tour did not end on the main menu:\n${out}")
endif()
if(EXISTS ${WORK}/data/savedata.ini)
  message(FATAL_ERROR "the confirmed reset left ${WORK}/data/savedata.ini")
endif()
message(STATUS "screenshots in ${WORK}/shots")
