# Debian's SimpleIni and nlohmann-json for a cross build: a folder that holds links to just those headers,
# so the compiler does not see the host's /usr/include, and the INI library compiled from its header.
set(ARMCOACH_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${ARMCOACH_THIRD_PARTY_INCLUDE})
foreach(header SimpleIni.h nlohmann)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${header} ${ARMCOACH_THIRD_PARTY_INCLUDE}/${header} SYMBOLIC)
endforeach()
add_library(armcoach_third_party INTERFACE)
target_include_directories(armcoach_third_party SYSTEM INTERFACE ${ARMCOACH_THIRD_PARTY_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS armcoach_third_party)
