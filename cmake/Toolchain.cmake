# Compiler flags, the compiler cache and the precompiled third-party headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PibboGo needs Clang: GCC 12 frees aggregate temporaries inside a co_await expression twice. "
                      "Configure with ./dev or with one of the presets.")
endif()

set(CMAKE_CXX_FLAGS_DEBUG "")
set(CMAKE_CXX_FLAGS_RELEASE "")
set(PIBBO_FLAGS -std=c++20 -pthread -ffp-contract=off -fPIE
  -DFMT_SHARED -DGLM_FORCE_LEFT_HANDED -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL)
add_link_options(-fuse-ld=lld-19 -pthread)

if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
  list(APPEND PIBBO_FLAGS ${sanitizers} -gline-tables-only -D_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
  # Code that runs every frame is optimised even here, so that the tests stay quick; the rest compiles quickly.
  set(PIBBO_HOT_OPTIMISATION -O1)
  set(PIBBO_OPTIMISATION -O0)
else()
  list(APPEND PIBBO_FLAGS -DNDEBUG)
  set(PIBBO_HOT_OPTIMISATION -O2)
  set(PIBBO_OPTIMISATION -O2)
endif()

# Options are passed as designated initialisers that name only what differs from the defaults.
set(PIBBO_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
# Debian 12's standard library uses a function that it deprecates itself, inside std::stable_sort.
list(APPEND PIBBO_WARNINGS -Wno-deprecated-declarations)

# Thin archives refer to the object files and so take no time to write.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# A header changed while a file compiles (a checkout or merge under a running build) must keep that result out of the
# cache: the object was built from the old header but would be stored under the new one's hash and served to every
# later build. So the cache keeps its checks of the headers' times.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
    CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

if(DEFINED ENV{XDG_CACHE_HOME})
  set(PIBBO_PCH_FOLDER "$ENV{XDG_CACHE_HOME}/pibbogo-build")
elseif(DEFINED ENV{HOME})
  set(PIBBO_PCH_FOLDER "$ENV{HOME}/.cache/pibbogo-build")
else()
  set(PIBBO_PCH_FOLDER "${PROJECT_BINARY_DIR}/pch")
endif()

# Gives `target` the project's flags and a precompiled `header`.
# CMake's own precompiled headers lie in the build folder, so the compiler cache never hits across checkouts.
# These lie in the user's cache folder under a hash of everything that went into them.
function(pibbo_compile_with target optimisation header)
  set(flags ${PIBBO_FLAGS} ${optimisation})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h text)
  if(NOT header MATCHES "/Precompiled.h$")
    file(READ ${header} extra)
    string(APPEND text "${extra}")
  endif()
  set(versions ${CMAKE_CXX_COMPILER_VERSION})
  foreach(witness ${CMAKE_CXX_COMPILER} /usr/include/stdlib.h /usr/include/linux/version.h /usr/include/fmt/core.h)
    file(TIMESTAMP ${witness} stamp)
    list(APPEND versions ${stamp})
  endforeach()
  string(SHA1 hash "${flags};${versions};${text}")
  set(base ${PIBBO_PCH_FOLDER}/${hash})

  file(MAKE_DIRECTORY ${PIBBO_PCH_FOLDER})
  file(LOCK ${base}.lock GUARD FUNCTION)
  if(NOT EXISTS ${base}.pch)
    message(STATUS "Precompiling third-party headers for ${target}")
    file(WRITE ${base}.h "${text}")
    execute_process(COMMAND_ERROR_IS_FATAL ANY COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates
      -Xclang -fno-pch-timestamp -x c++-header ${base}.h -o ${base}.pch)
  endif()
  target_compile_options(${target} PRIVATE ${flags} ${PIBBO_WARNINGS}
    "SHELL:-Xclang -fno-pch-timestamp" "SHELL:-include-pch \"${base}.pch\"")
endfunction()
