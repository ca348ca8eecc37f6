# `cmake --install`: the program in bin/, its data in share/horde-highway/ (where the program
# looks for it from its own place, so any prefix works), the desktop's launcher entry, AppStream
# metainfo and icons, the man page, the bash completion and the copyright file.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Manual.cmake)

set(HORDE_APP_ID org.hordehighway.HordeHighway)
set(HORDE_SHARE ${CMAKE_INSTALL_DATADIR}/horde-highway)

install(TARGETS horde-highway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/levels/ DESTINATION ${HORDE_SHARE}/levels FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/data/themes.json ${CMAKE_SOURCE_DIR}/data/kinds.json DESTINATION ${HORDE_SHARE}/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sprites/ DESTINATION ${HORDE_SHARE}/sprites
        FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sounds/ DESTINATION ${HORDE_SHARE}/sounds FILES_MATCHING PATTERN "*.wav")

# The font goes along, so that an installed copy does not depend on where a system keeps it. The
# Debian package links to fonts-dejavu-core's copy instead, which it depends on.
foreach(face DejaVuSans DejaVuSans-Bold)
  find_file(HORDE_FONT_${face} ${face}.ttf PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF
            NO_CACHE)
  if(HORDE_DEBIAN_PACKAGE)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font-links)
    file(CREATE_LINK ../../fonts/truetype/dejavu/${face}.ttf ${CMAKE_BINARY_DIR}/font-links/${face}.ttf SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/font-links/${face}.ttf DESTINATION ${HORDE_SHARE}/fonts)
  elseif(HORDE_FONT_${face})
    install(FILES ${HORDE_FONT_${face}} DESTINATION ${HORDE_SHARE}/fonts)
  else()
    message(STATUS "${face}.ttf not found: the installed game will use the system's font")
  endif()
endforeach()

# The compiled catalogs, where gettext's tools put them, and the cut Japanese and Chinese fonts.
foreach(lang ${HORDE_LANGUAGES})
  install(FILES ${HORDE_LOCALE_OUT}/${lang}/LC_MESSAGES/horde-highway.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
install(FILES ${HORDE_CJK_FONTS} DESTINATION ${HORDE_SHARE}/fonts)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${HORDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The metainfo's release list comes from CHANGELOG.md and this build's version.
find_program(HORDE_AWK awk REQUIRED)
set(metainfo ${CMAKE_BINARY_DIR}/desktop/${HORDE_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${metainfo}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DAWK=${HORDE_AWK} -DVERSION_FILE=${HORDE_VERSION_TXT}
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/desktop/${HORDE_APP_ID}.metainfo.xml.in -DOUT=${metainfo}
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteMetainfo.cmake
  DEPENDS ${HORDE_VERSION_TXT} ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/scripts/changelog.awk
          ${CMAKE_SOURCE_DIR}/desktop/${HORDE_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_LIST_DIR}/WriteMetainfo.cmake
  VERBATIM)
add_custom_target(horde_metainfo ALL DEPENDS ${metainfo})
add_dependencies(horde_metainfo horde_version)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${size}x${size}/${HORDE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES ${HORDE_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${HORDE_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
