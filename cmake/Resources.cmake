# Fills the Resources folder beside the executables: SVG art is rasterised, other assets and the fonts are copied.

set(PIBBO_RESOURCES ${PROJECT_BINARY_DIR}/Resources)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(pibbo_resource source name)
  if(name MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" ".png" name ${name})
    set(command ${RSVG_CONVERT} ${source} -o)
  else()
    set(command cp ${source})
  endif()
  set(output ${PIBBO_RESOURCES}/${name})
  add_custom_command(OUTPUT ${output} COMMAND ${command} ${output} DEPENDS ${source} COMMENT "Resource ${name}")
  set(resource_files ${resource_files} ${output} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE assets CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/Assets Assets/*)
foreach(asset ${assets})
  pibbo_resource(${PROJECT_SOURCE_DIR}/Assets/${asset} ${asset})
endforeach()

set(fonts ${PROJECT_SOURCE_DIR}/node_modules/@expo-google-fonts)
pibbo_resource(${fonts}/fredoka/700Bold/Fredoka_700Bold.ttf PibboGo/Fonts/Fredoka-Bold.ttf)
pibbo_resource(${fonts}/nunito/700Bold/Nunito_700Bold.ttf PibboGo/Fonts/Nunito-Bold.ttf)
pibbo_resource(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf Fonts/Fallback.ttf)

add_custom_target(resources ALL DEPENDS ${resource_files})
