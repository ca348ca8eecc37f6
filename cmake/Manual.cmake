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

# The bash completion, written by the program from its own command tree, the shipped levels and
# the stored-values table.
set(HORDE_COMPLETION ${CMAKE_BINARY_DIR}/completion/horde-highway)
file(GLOB HORDE_LEVEL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/*.json)
add_custom_command(
  OUTPUT ${HORDE_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/completion
  COMMAND sh -c "\"$1\" completion bash > \"$2\"" sh $<TARGET_FILE:horde-highway> ${HORDE_COMPLETION}
  DEPENDS horde-highway ${HORDE_LEVEL_FILES}
  COMMENT "Writing the bash completion"
  VERBATIM)
add_custom_target(horde_completion ALL DEPENDS ${HORDE_COMPLETION})
