# Makes the Debian package of the build with CPack into WORK, reads its control fields and its files,
# and runs the driver unpacked from it.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
                        cpack --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack ended with status ${status}\n${out}${err}")
endif()
file(GLOB debs ${WORK}/armcoach_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages named armcoach_${VERSION}_*.deb in ${WORK}:\n${out}")
endif()

function(expect_in text part what)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks '${part}':\n${text}")
  endif()
endfunction()

# The libraries the programs link, as dpkg-shlibdeps found them.
execute_process(COMMAND ${DPKG_DEB} -f ${debs} Package Version Depends OUTPUT_VARIABLE control)
expect_in("${control}" "Package: armcoach\n" "the package's control fields")
expect_in("${control}" "Version: ${VERSION}\n" "the package's control fields")
foreach(library libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0)
  expect_in("${control}" "${library} (>=" "the package's Depends")
endforeach()

execute_process(COMMAND ${DPKG_DEB} -c ${debs} OUTPUT_VARIABLE listing)
foreach(path ./usr/bin/armcoach ./usr/bin/armcoach-headless ./usr/share/applications/armcoach.desktop
             ./usr/share/icons/hicolor/48x48/apps/armcoach.png ./usr/share/icons/hicolor/scalable/apps/armcoach.svg
             ./usr/share/armcoach/assets/settings.ini ./usr/share/armcoach/assets/images/icon/0.png)
  expect_in("${listing}" " ${path}\n" "the package's files")
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/root RESULT_VARIABLE status)
file(WRITE ${WORK}/day.script "goto training\nanswer ok 11\nstate\n")
execute_process(COMMAND ${WORK}/root/usr/bin/armcoach-headless --data-dir ${WORK}/data INPUT_FILE ${WORK}/day.script
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the packaged driver ended with status ${status}\n${err}")
endif()
expect_in("${out}" "\"progress\":112" "the packaged driver's state")
message(STATUS "${debs}:\n${control}")
