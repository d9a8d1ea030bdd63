# Makes the page's one script and minifies each of the page's modules in SITE (MODULES, a list of file names)
# in place with TERSER: names inside a module shortened, whitespace and comments gone; what a module exports
# keeps its name. app.js becomes a bundle of every module it imports and of the app's glue, made with ESBUILD,
# so that a first visit asks for one script at once instead of finding its modules one import after another;
# the modules stay in the site on their own for the browser tests and the bench, which import them.
execute_process(COMMAND ${ESBUILD} ${SITE}/app.js --bundle --format=esm --outfile=${SITE}/app.js --allow-overwrite
                        --log-level=warning
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "esbuild could not bundle app.js")
endif()
foreach(module ${MODULES})
  execute_process(COMMAND ${TERSER} ${SITE}/${module} --module --compress --mangle -o ${SITE}/${module}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "terser could not minify ${module}")
  endif()
endforeach()
