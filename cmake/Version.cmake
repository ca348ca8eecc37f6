# The version of the sources at each build: the target horde_version writes version.txt and
# version.cpp into the build folder (GitVersion.cmake gives the forms) and leaves both untouched
# when the version has not changed. The program, the man page, the metainfo and the package read
# them, so a new commit or tag shows without a new configure.
include(${CMAKE_CURRENT_LIST_DIR}/GitVersion.cmake)

set(HORDE_VERSION_TXT ${CMAKE_BINARY_DIR}/version.txt)
set(HORDE_VERSION_CPP ${CMAKE_BINARY_DIR}/version.cpp)
add_custom_target(horde_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBASE=${PROJECT_VERSION}
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/src/app/version/program_version.cpp.in -DOUT_DIR=${CMAKE_BINARY_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteVersion.cmake
  BYPRODUCTS ${HORDE_VERSION_TXT} ${HORDE_VERSION_CPP}
  VERBATIM)

# A release tag and the project's own version should name the same release.
horde_git_version(${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} HORDE_CONFIGURED_VERSION)
string(REGEX REPLACE "[+].*" "" tagged "${HORDE_CONFIGURED_VERSION}")
if(NOT tagged STREQUAL PROJECT_VERSION)
  message(WARNING "The last release tag is v${tagged}, but CMakeLists.txt says ${PROJECT_VERSION}")
endif()
message(STATUS "Version: ${HORDE_CONFIGURED_VERSION}")
