# The engine and game tests built for WebAssembly and run under node, with the host's files
# (NODERAWFS), one CTest entry per program. GoogleTest is built from the source that Debian's
# libgtest-dev ships. Left out: tests that start child processes, the archive helpers (no libzip
# here) and the tests that drive the executable's commands, and single cases of what a browser
# has no use for and node's file system cannot do (below).
set(HORDE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${HORDE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The determinism test runs here too: a run that ends elsewhere in the browser than natively fails.
file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/engine/*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/game/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kit/*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/e2e/determinism_test.cpp)
# The language test reads the catalogs the native build compiled; the page reads its packed ones.
list(FILTER test_sources EXCLUDE REGEX "/(store_crash|zip|language)_test\\.cpp$")
set(left_out
    # No folder lock (flock) in a browser: its store needs none.
    prefs_test:OpenPreferencesTest.ASecondStoreOnAFolderInUseRunsInMemoryUntilTheFirstCloses
    prefs_test:OpenPreferencesTest.AHolderWhoseFolderWasReplacedWritesOnlyOnceItHoldsTheNewOne
    # FIFOs and devices, which the browser's files never are, block node's file system.
    data_file_test:DataFileTest.OnlyARegularFileWithinTheCapIsRead
    data_file_test:DataFileTest.WritesRefuseWhatIsNotARegularFileWithoutWaiting
    data_file_test:DataFileTest.OnlyARegularFileOrANewOneIsReplaced
    locale_test:CatalogTest.AFileThatIsMissingOrNoRegularFileIsRefused
    # One thread only.
    collections_test:Extensions.ThreadsSharingAListNeverTakeTheSameElement
    # node's file system cannot set a file's time.
    FileManager_test:FileManagerTest.FirstLaunchCreatesAnEmptyFileAndLaterLaunchesKeepIt)
foreach(entry ${left_out})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 program)
  list(GET parts 1 case)
  list(APPEND left_out_${program} ${case})
endforeach()

find_program(HORDE_NODE node REQUIRED)
add_custom_target(web_tests)
foreach(source ${test_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} EXCLUDE_FROM_ALL ${source})
  add_dependencies(web_tests ${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE horde_play game_kit GTest::gtest GTest::gtest_main GTest::gmock)
  # -O1 at link time: the libraries are optimised already, and a full optimising link per
  # program would take most of the build's time.
  target_link_options(${name} PRIVATE -O1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      -sTOTAL_STACK=1048576)
  # This emscripten would fetch() its .wasm under a node that has fetch; it reads the file instead.
  set(filter "")
  if(left_out_${name})
    string(JOIN ":" cases ${left_out_${name}})
    set(filter "--gtest_filter=-${cases}")
  endif()
  add_test(NAME web.${name} COMMAND ${HORDE_NODE} --no-experimental-fetch $<TARGET_FILE:${name}> ${filter})
endforeach()
