# Build step: the package's changelog.gz, CHANGELOG.md in Debian's form (this build's version first
# when it is not a release), compressed as Debian wants it. Takes SOURCE_DIR, AWK, GZIP,
# VERSION_FILE, MAINTAINER and OUT.
include(${CMAKE_CURRENT_LIST_DIR}/GitVersion.cmake)
file(STRINGS "${VERSION_FILE}" version LIMIT_COUNT 1)
horde_git_date("${SOURCE_DIR}" date)
execute_process(COMMAND "${AWK}" -v format=debian -v version=${version} -v date=${date}
                        -v "maintainer=${MAINTAINER}"
                        -f "${SOURCE_DIR}/scripts/changelog.awk" "${SOURCE_DIR}/CHANGELOG.md"
                OUTPUT_FILE "${OUT}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the releases of CHANGELOG.md")
endif()
execute_process(COMMAND "${GZIP}" -9nf "${OUT}" COMMAND_ERROR_IS_FATAL ANY)
