# The driver whose allocation fails while it starts: it says so in one line and ends with status 1, rather
# than being aborted by an exception nothing caught. Run with -DDRIVER= -DSHIM= -DFOLDER=.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(WRITE ${FOLDER}/script "tick 15\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${SHIM} ARMCOACH_FAILING_ALLOCATION=100
                        ${DRIVER} --data-dir ${FOLDER}/data
                INPUT_FILE ${FOLDER}/script RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(line "armcoach-headless: there is not enough memory to go on; the record keeps every change saved before this")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "status ${status}, not 1; it said: ${err}")
endif()
if(NOT err STREQUAL "${line}\n" OR NOT out STREQUAL "")
  message(FATAL_ERROR "it said: ${err}${out}")
endif()
