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
include(cmake/Fuzz.cmake)
