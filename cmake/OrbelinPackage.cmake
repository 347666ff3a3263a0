# The Debian package: `cmake --preset package && cmake --build --preset package && cpack --preset deb`.
# Run-time libraries are computed from the binaries; the office suite and a CJK font are
# recommended only: the program starts and prints pictures without them.
set(CPACK_PACKAGE_NAME orbelin-print)
set(CPACK_PACKAGE_VENDOR "Orbelin")
set(ORBELIN_PACKAGE_CONTACT "Orbelin developers <packages@orbelin.cn>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_CONTACT "${ORBELIN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print a batch of office documents and pictures in one run")
set(CPACK_PACKAGE_DESCRIPTION
"orbelin-print lists the jobs that a companion application hands over
(a pair of text files in the user's temporary directory) with a check
box and a copies count each, and prints the checked ones on the default
printer: DOC/DOCX and XLS/XLSX through LibreOffice, driven by an
automation server of its own, and JPEG pictures drawn directly on a
printer page, turned and scaled to fit. An unattended hand-over prints
everything without asking and ends. The interface is in Chinese.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer, libreoffice-calc, libreoffice-impress, libpaper-utils, fonts-noto-cjk, fonts-lxgw-wenkai, fonts-arphic-gkai00mp, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
# Qt's SVG icon engine draws the windows' icon; the binaries do not link it, so shlibdeps misses it.
# Qt's catalogue gives the standard buttons their Chinese (是/否/确定) whatever the locale; it is
# GPL-licensed, so the program reads it from Qt's package instead of carrying it.
# qpdf's library (libqpdf29, Apache-2.0), which checks a PDF file before it is printed, is linked,
# so shlibdeps names it with its version.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, qt6-image-formats-plugins")
# The office-suite setting's default, beside the registry: WPS Office, since LibreOffice serves
# both suites here and the detection would propose WPS anyway; an installed program never waits
# on the detection dialog.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/OrbelinToolType.Ini DESTINATION ${ORBELIN_REGISTRY_INSTALL_DIR})
# The registry and the setting's default under /etc are the administrator's to edit: conffiles,
# kept on upgrades.
if(ORBELIN_REGISTRY_INSTALL_DIR MATCHES "^/etc/")
  file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "${ORBELIN_REGISTRY_INSTALL_DIR}/automation-servers.conf
${ORBELIN_REGISTRY_INSTALL_DIR}/OrbelinToolType.Ini
")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles)
endif()

# Debian's documentation of a native package: its changelog (compressed) and copyright.
set(ORBELIN_DOC_DIR ${ORBELIN_DOC_INSTALL_DIR})
string(TIMESTAMP ORBELIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_BINARY_DIR}/debian/changelog
"${CPACK_PACKAGE_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * Built from the project's sources.

 -- ${ORBELIN_PACKAGE_CONTACT}  ${ORBELIN_CHANGELOG_DATE}
")
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/debian/changelog)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/../packaging/copyright
        DESTINATION ${ORBELIN_DOC_DIR})
# The manual pages, English and Chinese (`man -L zh_CN orbelin-print`), compressed as Debian
# keeps them.
foreach(language "" zh_CN/)
  foreach(page orbelin-print.1 orbelin-office-server.1)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/../packaging/man/${language}${page} ${CMAKE_BINARY_DIR}/man/${language}${page}
                   COPYONLY)
    execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${language}${page})
    install(FILES ${CMAKE_BINARY_DIR}/man/${language}${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man1)
  endforeach()
endforeach()
# "Open with → 连续打印" in file managers, for a selection of documents and pictures.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/orbelin-print.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
# Debian's update-mime would make viewer entries of the desktop entry's types, and run-mailcap,
# see and xdg-open would open documents in the print tool: mailcap entries of the same name, with
# a print command and no viewer, take their place.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/mime/orbelin-print DESTINATION lib/mime/packages)
# The icon in the desktop's theme: the SVG, and PNG sizes rendered from it for desktops and menus
# that do not draw SVG.
include(OrbelinIconSizes)
set(ORBELIN_ICON_DIR ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
orbelin_icon_sizes(ORBELIN_ICON_PNGS ${CMAKE_BINARY_DIR}/icons)
foreach(size png IN ZIP_LISTS ORBELIN_ICON_SIZES ORBELIN_ICON_PNGS)
  install(FILES ${png} DESTINATION ${ORBELIN_ICON_DIR}/${size}x${size}/apps)
endforeach()
add_custom_target(orbelin_icons ALL DEPENDS ${ORBELIN_ICON_PNGS})
install(FILES ${ORBELIN_ICON_SVG} DESTINATION ${ORBELIN_ICON_DIR}/scalable/apps)
# The software centres' entry (AppStream), which names the desktop entry as its launcher.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/cn.orbelin.print.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
include(CPack)
