# The program's version from the last release tag `vX.Y.Z` that `git describe` finds in SOURCE_DIR:
#   X.Y.Z                  at the tag
#   X.Y.Z+N.gHASH          N commits after it
#   BASE+untagged.gHASH    in a checkout without a release tag (BASE: the project's own version)
#   BASE+nogit             outside a git checkout, or without git
# and ".dirty" (or "+dirty" at the tag) when the tree has uncommitted changes. Every form is a valid
# Debian version without a revision, so the package's name carries it unchanged.
function(horde_git_version source_dir base out_var)
  find_program(HORDE_GIT git)
  set(version "${base}+nogit")
  if(HORDE_GIT AND EXISTS "${source_dir}/.git")
    execute_process(COMMAND ${HORDE_GIT} -C "${source_dir}" describe --tags --match "v[0-9]*" --dirty
                    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE tagged ERROR_QUIET)
    if(tagged EQUAL 0 AND described MATCHES "^v([0-9][0-9A-Za-z.~]*)(-([0-9]+)-g([0-9a-f]+))?(-dirty)?$")
      set(version "${CMAKE_MATCH_1}")
      set(dirty "${CMAKE_MATCH_5}")
      if(CMAKE_MATCH_2)
        string(APPEND version "+${CMAKE_MATCH_3}.g${CMAKE_MATCH_4}")
      endif()
    else()
      execute_process(COMMAND ${HORDE_GIT} -C "${source_dir}" describe --always --dirty
                      OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE found ERROR_QUIET)
      if(found EQUAL 0 AND described MATCHES "^([0-9a-f]+)(-dirty)?$")
        set(version "${base}+untagged.g${CMAKE_MATCH_1}")
        set(dirty "${CMAKE_MATCH_2}")
      endif()
    endif()
    if(dirty)
      if(version MATCHES "\\+")
        string(APPEND version ".dirty")
      else()
        string(APPEND version "+dirty")
      endif()
    endif()
  endif()
  set(${out_var} "${version}" PARENT_SCOPE)
endfunction()

# The date (YYYY-MM-DD) of the commit the sources are at; today's outside a git checkout (or the
# day of SOURCE_DATE_EPOCH when it is set).
function(horde_git_date source_dir out_var)
  find_program(HORDE_GIT git)
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  if(HORDE_GIT AND EXISTS "${source_dir}/.git")
    execute_process(COMMAND ${HORDE_GIT} -C "${source_dir}" log -1 --format=%cs
                    OUTPUT_VARIABLE committed OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE found ERROR_QUIET)
    if(found EQUAL 0 AND committed MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
      set(date "${committed}")
    endif()
  endif()
  set(${out_var} "${date}" PARENT_SCOPE)
endfunction()
