# Minifies each of the page's modules in SITE (MODULES, a list of file names) in place with TERSER: names
# inside a module shortened, whitespace and comments gone; what a module exports keeps its name.
foreach(module ${MODULES})
  execute_process(COMMAND ${TERSER} ${SITE}/${module} --module --compress --mangle -o ${SITE}/${module}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "terser could not minify ${module}")
  endif()
endforeach()
