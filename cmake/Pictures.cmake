# Pictures made at build time from sources of our own: every SVG drawing under
# data/svg at its own size and at twice that ("name@2x"), and a portrait of each
# base sculpt of the figure database. A drawing named ..._jpg or ..._JPG becomes
# a JPEG picture, any other a PNG. Sets TAVROLAN_PICTURES to the files made.
# Without Qt's SVG module (a build of the command-line tool alone) none are made.
set(TAVROLAN_PICTURES "")
find_package(Qt6 QUIET COMPONENTS Gui Svg)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PICTURE_TURBOJPEG QUIET IMPORTED_TARGET libturbojpeg)
endif()
if(NOT (Qt6Svg_FOUND AND PICTURE_TURBOJPEG_FOUND))
  message(STATUS "Qt6 Svg or libturbojpeg missing: the program's drawn pictures are not made")
  return()
endif()

add_executable(picrender
  ${CMAKE_SOURCE_DIR}/tools/picrender/picrender.cpp
  ${CMAKE_SOURCE_DIR}/tools/picrender/FigurePortrait.cpp)
target_compile_options(picrender PRIVATE ${TAVROLAN_WARNINGS})
target_link_libraries(picrender PRIVATE Qt6::Gui Qt6::Svg PkgConfig::PICTURE_TURBOJPEG)
set_target_properties(picrender PROPERTIES AUTOMOC OFF)

set(picture_dir ${CMAKE_BINARY_DIR}/pictures)
file(MAKE_DIRECTORY ${picture_dir})

file(GLOB drawings CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/svg/*.svg)
foreach(drawing IN LISTS drawings)
  get_filename_component(name ${drawing} NAME_WE)
  if(name MATCHES "_[jJ][pP][gG]$")
    set(ext jpg)
  else()
    set(ext png)
  endif()
  set(out ${picture_dir}/${name}.${ext})
  set(out2x ${picture_dir}/${name}@2x.${ext})
  add_custom_command(OUTPUT ${out} ${out2x}
    COMMAND picrender svg ${drawing} ${out} ${out2x}
    DEPENDS picrender ${drawing}
    COMMENT "Drawing ${name}" VERBATIM)
  list(APPEND TAVROLAN_PICTURES ${out} ${out2x})
endforeach()

# One portrait per fig element without a sculpt reference; the others show their sculpt's.
set(database ${CMAKE_SOURCE_DIR}/data/HRCLXML.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${database})
file(STRINGS ${database} fig_lines REGEX "<fig ")
set(portraits "")
foreach(line IN LISTS fig_lines)
  if(line MATCHES " sculpt=\"")
    continue()
  endif()
  if(line MATCHES " num=\"([^\"]+)\"")
    string(REGEX REPLACE "[ '.-]" "_" name "${CMAKE_MATCH_1}")
    list(APPEND portraits ${picture_dir}/${name}_jpg.jpg ${picture_dir}/${name}_jpg@2x.jpg)
  endif()
endforeach()
add_custom_command(OUTPUT ${portraits}
  COMMAND picrender figures ${database} ${picture_dir}
  DEPENDS picrender ${database}
  COMMENT "Drawing the figure portraits" VERBATIM)
list(APPEND TAVROLAN_PICTURES ${portraits})
