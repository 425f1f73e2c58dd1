# The test programs, and the development tools that drive the app through the same harness.

find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

set(PIBBO_TESTS "." CACHE STRING "Only the test files whose path matches this expression are built")

pibbo_layer(test_support FOLDER Tests/Support EXCEPT "Support/App/" TESTING USES engine sandbox GTest::gmock)
pibbo_layer(app_harness FOLDER Tests/Support/App TESTING USES test_support app)

add_custom_target(tests)
function(pibbo_tests name library)
  if(ARGN)
    pibbo_program(${name} Tests/main.cpp ${ARGN} TESTING USES ${library} PkgConfig::EngineLibraries)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
    add_dependencies(tests ${name})
  endif()
endfunction()

pibbo_sources(app_sources Tests)
list(FILTER app_sources EXCLUDE REGEX "^Tests/Support/")
list(FILTER app_sources INCLUDE REGEX ${PIBBO_TESTS})
set(engine_sources ${app_sources})
list(FILTER engine_sources INCLUDE REGEX "^Tests/(Engine|Sandbox)/")
list(FILTER app_sources EXCLUDE REGEX "^Tests/(Engine|Sandbox)/")
pibbo_tests(engine_tests test_support ${engine_sources})
pibbo_tests(app_tests app_harness ${app_sources})

foreach(tool Bench Monkey Tour)
  string(TOLOWER ${tool} name)
  pibbo_sources(sources Tools/${tool})
  pibbo_program(${name} Tools/${tool}/main.cpp ${sources} TESTING USES app_harness)
  if(TARGET ${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
endforeach()
# The immediate-mode toolkit that the bench sets beside the UI's figures.
if(TARGET bench)
  pkg_check_modules(ImGui REQUIRED IMPORTED_TARGET imgui)
  target_link_libraries(bench PRIVATE PkgConfig::ImGui)
  target_compile_definitions(bench PRIVATE PIBBO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The floor that the app's start is set beside: a window, a shader and one frame, with nothing of the engine.
  add_executable(bench-floor Tools/Bench/Floor/main.cpp)
  target_compile_features(bench-floor PRIVATE cxx_std_20)
  pkg_check_modules(FloorLibraries REQUIRED IMPORTED_TARGET glesv2 sdl2)
  target_link_libraries(bench-floor PRIVATE PkgConfig::FloorLibraries)
  add_dependencies(bench bench-floor)
endif()
include(cmake/Fuzz.cmake)
# A hash of the meshes cut from a folder of tiles, to show that a change to the build keeps them the same.
pibbo_program(tile-hash Tools/TileHash/main.cpp USES engine)
