# The Debian package is compiled with the distribution's hardening flags, all of them (stack
# protector, fortified functions, relocations read-only and bound at start), as dpkg-buildflags
# gives them. Release's -O3 comes after their -O2 and wins; the package's binary is stripped of
# the -g.
find_program(HORDE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${HORDE_DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags_${kind}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}  # its -ffile-prefix-map names this folder
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_C_FLAGS " ${flags_CFLAGS} ${flags_CPPFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${flags_CXXFLAGS} ${flags_CPPFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${flags_LDFLAGS}")
