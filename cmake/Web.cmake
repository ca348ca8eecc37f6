# The WebAssembly build (emcmake cmake --preset web): emscripten's own C and C++ libraries, and the
# header-only forms of the libraries the engine uses, taken from the host's Debian packages. Only
# those folders are put on the include path, never the host's whole include folder, whose C
# library headers are not emscripten's.
set(HORDE_HOST_INCLUDE /usr/include CACHE PATH "Where the host's header-only libraries are")
set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(entry glm nlohmann spdlog fmt stb GL/glcorearb.h)
  if(NOT EXISTS ${HORDE_HOST_INCLUDE}/${entry})
    message(FATAL_ERROR "${HORDE_HOST_INCLUDE}/${entry} is missing: run HORDE_WEB=1 bash scripts/install-deps.sh")
  endif()
  get_filename_component(parent ${web_headers}/${entry} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${HORDE_HOST_INCLUDE}/${entry} ${web_headers}/${entry} SYMBOLIC)
endforeach()

function(horde_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${web_headers})
  target_compile_definitions(${name} INTERFACE ${ARGN})
endfunction()
horde_header_target(glm::glm)
horde_header_target(nlohmann_json::nlohmann_json)
horde_header_target(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread: the browser's

# The C++20 library of this emscripten still keeps coroutines in std::experimental; a small
# <coroutine> names them where the standard puts them.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/backend/web/compat)
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine)
# The engine reports bad data files through exceptions that it catches: WebAssembly's own, which
# spare every call that may throw a trip through JavaScript (a smaller, quicker module).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
