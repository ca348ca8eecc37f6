# Build step: the AppStream metainfo, its release list made from CHANGELOG.md (this build's
# version first when it is not a release). Takes SOURCE_DIR, AWK, VERSION_FILE, TEMPLATE and OUT.
include(${CMAKE_CURRENT_LIST_DIR}/GitVersion.cmake)
file(STRINGS "${VERSION_FILE}" version LIMIT_COUNT 1)
horde_git_date("${SOURCE_DIR}" date)
execute_process(COMMAND "${AWK}" -v format=appstream -v version=${version} -v date=${date}
                        -f "${SOURCE_DIR}/scripts/changelog.awk" "${SOURCE_DIR}/CHANGELOG.md"
                OUTPUT_VARIABLE HORDE_RELEASES OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the releases of CHANGELOG.md")
endif()
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
