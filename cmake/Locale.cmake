# The game's words and the fonts they need. po/LINGUAS lists the languages; msgfmt checks and
# compiles each po/LANG.po into share/locale/LANG/LC_MESSAGES/horde-highway.mo of the build tree
# (as an install lays it out, where a game that was never installed finds it), and
# scripts/cut-cjk-font.py (fontTools' subsetter, as pyftsubset runs it) cuts the Japanese and the
# Chinese face of Noto Sans CJK down to the characters of their catalogs (and the languages' own
# names, po/language-names.txt), as TrueType fonts in share/horde-highway/fonts. `make pot` renews
# po/horde-highway.pot and the catalogs from the sources (scripts/update-pot.sh).
find_program(HORDE_MSGFMT msgfmt REQUIRED)
# Debian's python3 with its fonttools (python3-fonttools), not another python3 on the PATH.
find_program(HORDE_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${HORDE_FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE fonttools_missing
                OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
  message(FATAL_ERROR "${HORDE_FONT_PYTHON} has no fontTools: run bash scripts/install-deps.sh")
endif()
foreach(weight Regular Bold)
  find_file(HORDE_NOTO_CJK_${weight} NotoSansCJK-${weight}.ttc PATHS /usr/share/fonts/opentype/noto NO_CACHE
            REQUIRED NO_CMAKE_FIND_ROOT_PATH)
endforeach()

set(HORDE_PO_DIR ${CMAKE_SOURCE_DIR}/po)
file(STRINGS ${HORDE_PO_DIR}/LINGUAS HORDE_LANGUAGES REGEX "^[a-z][a-z](_[A-Z][A-Z])?$")
set(HORDE_LOCALE_OUT ${CMAKE_BINARY_DIR}/share/locale)
set(HORDE_FONTS_OUT ${CMAKE_BINARY_DIR}/share/horde-highway/fonts)

set(HORDE_CATALOGS)
foreach(lang ${HORDE_LANGUAGES})
  set(mo ${HORDE_LOCALE_OUT}/${lang}/LC_MESSAGES/horde-highway.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HORDE_LOCALE_OUT}/${lang}/LC_MESSAGES
    COMMAND ${HORDE_MSGFMT} --check -o ${mo} ${HORDE_PO_DIR}/${lang}.po
    DEPENDS ${HORDE_PO_DIR}/${lang}.po
    VERBATIM)
  list(APPEND HORDE_CATALOGS ${mo})
endforeach()

# Each cut: its name, the catalog it serves and its face in Noto's collections (0 Japanese, 2
# Simplified Chinese).
set(HORDE_CJK_FONTS)
foreach(cut "jp;ja;0" "sc;zh_CN;2")
  list(GET cut 0 name)
  list(GET cut 1 lang)
  list(GET cut 2 number)
  set(chars ${CMAKE_BINARY_DIR}/po/${lang}.chars)
  add_custom_command(
    OUTPUT ${chars}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${CMAKE_COMMAND} -E cat ${HORDE_PO_DIR}/${lang}.po ${HORDE_PO_DIR}/language-names.txt > ${chars}
    DEPENDS ${HORDE_PO_DIR}/${lang}.po ${HORDE_PO_DIR}/language-names.txt
    VERBATIM)
  foreach(weight Regular Bold)
    set(font ${HORDE_FONTS_OUT}/NotoSansCJK${name}-${weight}.ttf)
    add_custom_command(
      OUTPUT ${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${HORDE_FONTS_OUT}
      COMMAND ${HORDE_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/cut-cjk-font.py ${HORDE_NOTO_CJK_${weight}} ${number}
              ${chars} ${font}
      DEPENDS ${chars} ${CMAKE_SOURCE_DIR}/scripts/cut-cjk-font.py
      VERBATIM)
    list(APPEND HORDE_CJK_FONTS ${font})
  endforeach()
endforeach()
add_custom_target(horde_catalogs DEPENDS ${HORDE_CATALOGS})
add_custom_target(horde_locale ALL DEPENDS ${HORDE_CJK_FONTS})
add_dependencies(horde_locale horde_catalogs)

add_custom_target(pot COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/update-pot.sh WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  VERBATIM)
