# `make package`: the Debian package, made by CPack's DEB generator from the install rules of a
# build configured with HORDE_DEBIAN_PACKAGE (the preset `package`). Its version is the build's
# (version.txt, read when cpack runs, so the file name matches --version); dpkg-shlibdeps finds the
# libraries it links.
set(HORDE_MAINTAINER "Horde Highway <dev@hordehighway.org>")

set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DAWK=${HORDE_AWK} -DGZIP=${HORDE_GZIP}
          -DVERSION_FILE=${HORDE_VERSION_TXT} -DMAINTAINER=${HORDE_MAINTAINER} -DOUT=${changelog}
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteDebianChangelog.cmake
  DEPENDS ${HORDE_VERSION_TXT} ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/scripts/changelog.awk
          ${CMAKE_CURRENT_LIST_DIR}/WriteDebianChangelog.cmake
  VERBATIM)
add_custom_target(horde_debian_changelog ALL DEPENDS ${changelog}.gz)
add_dependencies(horde_debian_changelog horde_version)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horde-highway)
set(CPACK_PACKAGE_VENDOR "Horde Highway")
set(CPACK_PACKAGE_CONTACT "${HORDE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: steer a car up a road through a zombie horde")
set(CPACK_PACKAGE_DESCRIPTION "Horde Highway is an arcade game of one straight road. The car drives on its
own; the player steers it by dragging with the mouse or a finger, or with the
keyboard or a gamepad. Zombies along the road wake and run at the car: run
them down, or buy guns that shoot them. Every zombie drops a coin, to spend on
a bigger fuel tank, guns, armour and a better gearbox between the runs.
.
The game plays in a window with sound and music, and headless with a bot for
tests; it records and replays runs and checks its level files.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL library only when it opens the window, so dpkg-shlibdeps cannot see it; the
# shipped font paths are links into fonts-dejavu-core.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageVersion.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE}
     CONTENT "file(STRINGS \"${HORDE_VERSION_TXT}\" CPACK_PACKAGE_VERSION LIMIT_COUNT 1)\n")
include(CPack)
