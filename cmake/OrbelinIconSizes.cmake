# The program's icon in the sizes that desktops, menus and Windows' icon resources use, rendered
# from its SVG with rsvg-convert (Debian: librsvg2-bin) at build time.
set(ORBELIN_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/../packaging/icons/orbelin-print.svg)
set(ORBELIN_ICON_SIZES 16 32 48 64 128 256)
find_program(ORBELIN_RSVG_CONVERT rsvg-convert REQUIRED)

# orbelin_icon_sizes(VAR DIR): rules that render DIR/<size>x<size>/orbelin-print.png (the icon
# theme's layout) for every size; VAR gets their paths.
function(orbelin_icon_sizes var dir)
  set(pngs)
  foreach(size ${ORBELIN_ICON_SIZES})
    set(png ${dir}/${size}x${size}/orbelin-print.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${size}x${size}
                       COMMAND ${ORBELIN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ORBELIN_ICON_SVG}
                       DEPENDS ${ORBELIN_ICON_SVG} VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${var} ${pngs} PARENT_SCOPE)
endfunction()
