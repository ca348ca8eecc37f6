# `make web-dist`: the site that `make web` built, whatever files it holds, zipped as
# horde-highway-web-VERSION.zip with index.html at its root, for a static host or a game portal.
# Takes SITE, VERSION_FILE and OUT_DIR.
get_filename_component(SITE "${SITE}" ABSOLUTE)
get_filename_component(OUT_DIR "${OUT_DIR}" ABSOLUTE)
if(NOT EXISTS "${SITE}/index.html")
  message(FATAL_ERROR "${SITE}/index.html is missing: make web builds the site")
endif()
file(STRINGS "${VERSION_FILE}" version LIMIT_COUNT 1)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(zip "${OUT_DIR}/horde-highway-web-${version}.zip")
file(REMOVE "${zip}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip -- ${files}
                WORKING_DIRECTORY "${SITE}" COMMAND_ERROR_IS_FATAL ANY)
list(LENGTH files count)
message(STATUS "${zip}: ${count} files")
