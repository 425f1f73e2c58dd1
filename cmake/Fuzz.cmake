# Fuzz targets: Tools/Fuzz/NAME.cpp checks code that reads outside bytes, and Tools/Fuzz/NAME/, where there is one,
# holds the inputs that once found a fault in it.
# `build/debug/fuzz-NAME CORPUS Tools/Fuzz/NAME` fuzzes for as long as it is left running; the test suite gives each a
# few thousand runs. Each is built with the sources it names, so that libFuzzer sees their coverage.

# A seed folder that comes or goes changes the tests, so the build looks at the folder that holds them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tools/Fuzz)

function(pibbo_fuzz_target name)
  set(target fuzz-${name})
  add_executable(${target} Tools/Fuzz/${name}.cpp ${ARGN})
  target_link_libraries(${target} PRIVATE engine)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/include/scripts)
  target_compile_options(${target} PRIVATE ${PIBBO_FLAGS} ${PIBBO_OPTIMISATION} ${PIBBO_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(tests ${target})
  set(corpus ${PROJECT_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${corpus})
  # A target's seed folder holds inputs that once found a fault, so a target without any has none.
  set(seeds ${PROJECT_SOURCE_DIR}/Tools/Fuzz/${name})
  if(NOT IS_DIRECTORY ${seeds})
    set(seeds)
  endif()
  add_test(NAME ${target} COMMAND ${target} -runs=20000 -seed=1 -max_len=4096 ${corpus} ${seeds})
endfunction()

# The page's JSON and its date-times are read by the engine's readers, which are fuzzed with it.
pibbo_fuzz_target(BillboardFeed Scripts/Network/BillboardFeed.cpp Engine/Core/Json.cpp Engine/Core/Json.Parse.cpp
  Engine/Core/DateTime.cpp)
# It reads the query with the engine's address reader and checks the address with the wallet's own check.
pibbo_fuzz_target(QrPayload Scripts/Device/PibboQrService.cpp Scripts/Network/KorvaneWalletClient.Amounts.cpp
  Engine/Core/Url.cpp Engine/Core/Text.cpp)
target_link_libraries(fuzz-QrPayload PRIVATE scripts)
pibbo_fuzz_target(VectorTile Engine/Tiles/VectorTile.cpp Engine/Tiles/TileModel.cpp Engine/Tiles/Shapes.Flat.cpp
  Engine/Tiles/Shapes.Buildings.cpp Engine/Tiles/Tessellator.cpp Engine/Tiles/Outline.cpp)
# The distance of the ride's path is the commerce engine's.
pibbo_fuzz_target(Polyline Scripts/Core/Commerce/PibboRideGeo.cpp)
target_link_libraries(fuzz-Polyline PRIVATE scripts)
pibbo_fuzz_target(Links Engine/Core/Url.cpp)
pibbo_fuzz_target(RichText Engine/Ui/Text/ShapedText.cpp Engine/Ui/Text/TextLayout.cpp)
# The fonts lie in the Resources folder.
add_dependencies(fuzz-RichText resources)
# Its stream is Boost's, built here as the socket thread builds it.
pibbo_fuzz_target(SocketPacket Scripts/Network/RealtimeClient.cpp Engine/Core/Json.cpp Engine/Core/Json.Parse.cpp)
target_link_libraries(fuzz-SocketPacket PRIVATE scripts)
