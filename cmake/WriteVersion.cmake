# Build step: the version of the sources as they are now (see GitVersion.cmake), written to
# OUT_DIR/version.txt and OUT_DIR/version.cpp. Neither is touched when the version is the same,
# so a build after a commit or a tag relinks the program and nothing else. Takes SOURCE_DIR, BASE
# (the project's own version), TEMPLATE (the .cpp.in) and OUT_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/GitVersion.cmake)
horde_git_version("${SOURCE_DIR}" "${BASE}" HORDE_VERSION)
file(CONFIGURE OUTPUT "${OUT_DIR}/version.txt" CONTENT "${HORDE_VERSION}\n")
configure_file("${TEMPLATE}" "${OUT_DIR}/version.cpp" @ONLY)
