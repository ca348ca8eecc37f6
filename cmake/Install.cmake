# `cmake --install`: the program in bin/, its data in share/horde-highway/ (where the program
# looks for it from its own place, so any prefix works), and the desktop's launcher entry,
# AppStream metainfo and icons.
include(GNUInstallDirs)

set(HORDE_APP_ID org.hordehighway.HordeHighway)
set(HORDE_SHARE ${CMAKE_INSTALL_DATADIR}/horde-highway)

install(TARGETS horde-highway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/levels/ DESTINATION ${HORDE_SHARE}/levels FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/data/themes.json ${CMAKE_SOURCE_DIR}/data/kinds.json DESTINATION ${HORDE_SHARE}/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sprites/ DESTINATION ${HORDE_SHARE}/sprites
        FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sounds/ DESTINATION ${HORDE_SHARE}/sounds FILES_MATCHING PATTERN "*.wav")

# The font goes along, so that an installed copy does not depend on where a system keeps it.
foreach(face DejaVuSans DejaVuSans-Bold)
  find_file(HORDE_FONT_${face} ${face}.ttf PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF
            NO_CACHE)
  if(HORDE_FONT_${face})
    install(FILES ${HORDE_FONT_${face}} DESTINATION ${HORDE_SHARE}/fonts)
  else()
    message(STATUS "${face}.ttf not found: the installed game will use the system's font")
  endif()
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${HORDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${HORDE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${size}x${size}/${HORDE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
