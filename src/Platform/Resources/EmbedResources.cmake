# Packages resource files into a program at build time.
#
#   include(${PROJECT_SOURCE_DIR}/src/Platform/Resources/EmbedResources.cmake)
#   platform_embed_resources(TARGET cchess BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/Resources
#                            FILES Resources/AppCommonData.json Resources/Localization/en.json)
#
# Each file becomes the resource at its path below BASE_DIR without the extension
# ("AppCommonData", "Localization/en"), the way the game loads it. The generated source goes into
# the target itself (not a library), so the linker keeps its registration.
set(PLATFORM_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedResourceFile.cmake")

function(platform_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;BASE_DIR" "FILES" ${ARGN})
  set(index 0)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(absolute "${file}" ABSOLUTE)
    file(RELATIVE_PATH relative "${ARG_BASE_DIR}" "${absolute}")
    string(REGEX REPLACE "\\.[^./]*$" "" resource_path "${relative}")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${ARG_TARGET}_${index}.cpp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -DINPUT=${absolute} -DOUTPUT=${output} -DRESOURCE_PATH=${resource_path}
              -DSYMBOL=embedded_${index} -P "${PLATFORM_EMBED_SCRIPT}"
      DEPENDS "${absolute}" "${PLATFORM_EMBED_SCRIPT}"
      COMMENT "Packaging resource ${resource_path}"
      VERBATIM)
    target_sources(${ARG_TARGET} PRIVATE "${output}")
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
