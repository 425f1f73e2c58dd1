# Renders the theme tune from its score into the Resources folder.

find_package(PkgConfig REQUIRED)
pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)

# It runs in every fresh build, so it is optimised and free of sanitizers whatever the preset.
add_executable(pibbogo-tune Tools/Tune/main.cpp)
target_compile_features(pibbogo-tune PRIVATE cxx_std_20)
target_compile_options(pibbogo-tune PRIVATE -O2 -fno-sanitize=all)
target_link_options(pibbogo-tune PRIVATE -fno-sanitize=all)
target_link_libraries(pibbogo-tune PRIVATE PkgConfig::SndFile)

set(theme PibboGo/Audio/PibboGo_Theme_BGM)
add_custom_command(
  OUTPUT ${PIBBO_RESOURCES}/${theme}.wav
  COMMAND pibbogo-tune ${PROJECT_SOURCE_DIR}/Assets/${theme}.score ${PIBBO_RESOURCES}/${theme}.wav
  DEPENDS pibbogo-tune Assets/${theme}.score
  COMMENT "Resource ${theme}.wav")
add_custom_target(tune DEPENDS ${PIBBO_RESOURCES}/${theme}.wav)
add_dependencies(resources tune)
