# The man page, horde-highway(6), made at build by help2man from the program's own help
# (scripts/man-help.sh walks its commands) and the hand-written sections in packaging/.
find_program(HORDE_HELP2MAN help2man REQUIRED)
find_program(HORDE_GZIP gzip REQUIRED)

set(HORDE_MAN_PAGE ${CMAKE_BINARY_DIR}/man/horde-highway.6)
add_custom_command(
  OUTPUT ${HORDE_MAN_PAGE} ${HORDE_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -E env HORDE_PROGRAM=$<TARGET_FILE:horde-highway>
          ${HORDE_HELP2MAN} --no-info --section=6 --manual=Games
          --include=${CMAKE_SOURCE_DIR}/packaging/horde-highway.h2m
          --output=${HORDE_MAN_PAGE} ${CMAKE_SOURCE_DIR}/scripts/man-help.sh
  COMMAND ${HORDE_GZIP} -9nkf ${HORDE_MAN_PAGE}
  DEPENDS horde-highway ${CMAKE_SOURCE_DIR}/scripts/man-help.sh ${CMAKE_SOURCE_DIR}/packaging/horde-highway.h2m
  COMMENT "Writing the man page horde-highway(6)"
  VERBATIM)
add_custom_target(horde_man_page ALL DEPENDS ${HORDE_MAN_PAGE})
