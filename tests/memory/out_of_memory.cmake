# The driver whose allocation fails says so in one line and ends with status 1, rather than being aborted by an
# exception nothing caught or taking the failure for the script's end: once while it starts, and at each
# allocation it makes while it reads its script. Run with -DDRIVER= -DSHIM= -DFOLDER=.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
# A line longer than a short string holds, of words longer than one too, so that reading it allocates for the
# line and for each word.
string(REPEAT "a-word-longer-than-a-short-string-holds " 20 words)
file(WRITE ${FOLDER}/script "# ${words}\n\nquit\n")
file(WRITE ${FOLDER}/empty "")
set(line "armcoach-headless: there is not enough memory to go on; the record keeps every change saved before this")

# The allocations a run on `input` makes in all, none failing.
function(allocations_made input out_var)
  file(REMOVE_RECURSE ${FOLDER}/data)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${SHIM} ARMCOACH_ALLOCATIONS_MADE=${FOLDER}/made
                          ${DRIVER} --data-dir ${FOLDER}/data
                  INPUT_FILE ${input} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run on ${input} without a failing allocation ended with ${status}: ${err}")
  endif()
  file(STRINGS ${FOLDER}/made made)
  set(${out_var} ${made} PARENT_SCOPE)
endfunction()

# The run on an empty script makes the start's allocations alone; the script's reading makes those after them.
allocations_made(${FOLDER}/empty started)
allocations_made(${FOLDER}/script read)
math(EXPR first_read "${started} + 1")
math(EXPR reading "${read} - ${started}")
if(reading LESS 20)
  message(FATAL_ERROR "reading the script made ${reading} allocations, fewer than its line and its words take")
endif()

# The 100th allocation is one of the start's; the others are each the script's reading.
set(table 100)
foreach(n RANGE ${first_read} ${read})
  list(APPEND table ${n})
endforeach()
foreach(n ${table})
  file(REMOVE_RECURSE ${FOLDER}/data)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${SHIM} ARMCOACH_FAILING_ALLOCATION=${n}
                          ${DRIVER} --data-dir ${FOLDER}/data
                  INPUT_FILE ${FOLDER}/script RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "allocation ${n} of ${read} failing: status ${status}, not 1; it said: ${err}")
  endif()
  if(NOT err STREQUAL "${line}\n" OR NOT out STREQUAL "")
    message(FATAL_ERROR "allocation ${n} of ${read} failing: it said: ${err}${out}")
  endif()
endforeach()
list(LENGTH table runs)
message(STATUS "${runs} failing allocations, ${reading} of them the script's reading: each said so and ended with 1")
