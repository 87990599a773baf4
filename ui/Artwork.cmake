# The built-in pictures: SVG sources in data/art rendered with rsvg-convert,
# then written as bitmaps, icon and cursors by the native tool artgen.
set(art_src ${PROJECT_SOURCE_DIR}/data/art)
set(art_out ${CMAKE_BINARY_DIR}/art)
set(art_render ${PROJECT_SOURCE_DIR}/tools/art/render.sh)
set(artgen ${CMAKE_BINARY_DIR}/host-tools/artgen)
file(MAKE_DIRECTORY ${art_out})

# Templates: the five large-button looks and the about picture with the version.
set(VERSION ${PURLEX_VERSION})
configure_file(${art_src}/about.svg.in ${art_out}/about.svg @ONLY)
#        name          face top  face bottom border    accent
set(button_looks
  "But_Up|#FFFFFF|#E4F1E4|#2E8B35|#2E8B35"
  "But_Down|#CFE5CF|#E9F3E9|#1F5E24|#5EDA54"
  "But_Disabled|#F0F0F0|#E3E3E3|#A5B5A5|#C4CFC4"
  "Red_But_Up|#FFEDEB|#FFCDC8|#C62828|#D32F2F"
  "Red_But_Down|#F7C4BF|#FFE1DE|#8E1B1B|#EF5350")
foreach(look IN LISTS button_looks)
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  list(GET look 1 TOP)
  list(GET look 2 BOTTOM)
  list(GET look 3 BORDER)
  list(GET look 4 ACCENT)
  configure_file(${art_src}/button.svg.in ${art_out}/${name}.svg @ONLY)
endforeach()

set(art_files)
# Renders SVG at W x H into NAME.pam.
function(art_render name svg w h)
  add_custom_command(OUTPUT ${art_out}/${name}.pam ${art_out}/${name}.png
    COMMAND ${art_render} ${svg} ${w} ${h} ${art_out}/${name}.pam
    DEPENDS ${svg} ${art_render} VERBATIM)
endfunction()
# A skin picture: NAME.bmp with its own colours and NAME256.bmp with the shared palette.
function(art_skin name svg w h)
  art_render(${name} ${svg} ${w} ${h})
  add_custom_command(OUTPUT ${art_out}/${name}.bmp ${art_out}/${name}256.bmp
    COMMAND ${artgen} bmp8 ${art_out}/${name}.pam ${art_out}/${name}.bmp
    COMMAND ${artgen} bmp256 ${art_out}/${name}.pam ${art_out}/${name}256.bmp
    DEPENDS host_tools ${artgen} ${art_out}/${name}.pam VERBATIM)
  set(art_files ${art_files} ${art_out}/${name}.bmp ${art_out}/${name}256.bmp PARENT_SCOPE)
endfunction()

art_skin(Background ${art_src}/background.svg 640 445)
art_skin(About ${art_out}/about.svg 325 325)
art_skin(Intro ${art_src}/intro.svg 400 100)
foreach(look IN LISTS button_looks)
  string(REPLACE "|" ";" look "${look}")
  list(GET look 0 name)
  art_skin(${name} ${art_out}/${name}.svg 120 35)
endforeach()

# Image lists: 32-bit with alpha, and 8-bit with magenta for the transparent parts.
art_render(IconList ${art_src}/iconlist.svg 272 16)
art_render(SunList ${art_src}/sunlist.svg 128 16)
# The program icon in four sizes; the cursors with their hot spots.
foreach(size 16 32 48 256)
  art_render(Icon${size} ${art_src}/icon.svg ${size} ${size})
endforeach()
art_render(Hand ${art_src}/hand.svg 32 32)
art_render(HandNoFingers ${art_src}/handnofingers.svg 32 32)
add_custom_command(
  OUTPUT ${art_out}/PAL16.bmp ${art_out}/PAL256.bmp ${art_out}/IconListXP.bmp ${art_out}/IconList16.bmp
         ${art_out}/SunList.bmp ${art_out}/Purlex.ico ${art_out}/HandCursor.cur ${art_out}/HandNoFingersCursor.cur
  COMMAND ${artgen} palettes ${art_out}/PAL16.bmp ${art_out}/PAL256.bmp
  COMMAND ${artgen} bmp32 ${art_out}/IconList.pam ${art_out}/IconListXP.bmp
  COMMAND ${artgen} masked ${art_out}/IconList.pam ${art_out}/IconList16.bmp
  COMMAND ${artgen} bmp32 ${art_out}/SunList.pam ${art_out}/SunList.bmp
  COMMAND ${artgen} ico ${art_out}/Purlex.ico ${art_out}/Icon16.pam ${art_out}/Icon32.pam ${art_out}/Icon48.pam
          ${art_out}/Icon256.png
  COMMAND ${artgen} cur ${art_out}/HandCursor.cur ${art_out}/Hand.pam 9 1
  COMMAND ${artgen} cur ${art_out}/HandNoFingersCursor.cur ${art_out}/HandNoFingers.pam 12 8
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PURLEX_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${art_out}/Purlex.ico ${PURLEX_BIN_DIR}/Purlex.ico
  DEPENDS host_tools ${artgen} ${art_out}/IconList.pam ${art_out}/SunList.pam ${art_out}/Icon16.pam
          ${art_out}/Icon32.pam ${art_out}/Icon48.pam ${art_out}/Icon256.png ${art_out}/Hand.pam
          ${art_out}/HandNoFingers.pam
  VERBATIM)
list(APPEND art_files ${art_out}/PAL16.bmp ${art_out}/PAL256.bmp ${art_out}/IconListXP.bmp ${art_out}/IconList16.bmp
     ${art_out}/SunList.bmp ${art_out}/Purlex.ico ${art_out}/HandCursor.cur ${art_out}/HandNoFingersCursor.cur)
add_custom_target(artwork DEPENDS ${art_files})
