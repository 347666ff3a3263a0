# Qt's DLLs and plugins that the Windows program loads at run time, beside it as Windows looks for
# them: the libraries in the program's folder, each plugin in the folder of its kind under it,
# where Qt looks (the program's folder is among Qt's library paths). Qt is linked as DLLs so that
# a user can put a build of Qt of their own in their place (docs/windows.md). The C++ runtime is
# linked into each of them (cmake/mingw64-compilers.cmake): nothing else is needed but Windows.
#
# ORBELIN_WINDOWS_QT_RUNTIME: the targets, ORBELIN_WINDOWS_QT_RUNTIME_DIRS: the folder under the
# program's of each (. for the program's own), in the same order.
# PrintSupport is not among them: the Windows program prints through GDI and does not import it.
set(ORBELIN_WINDOWS_QT_RUNTIME Qt6::Core Qt6::Gui Qt6::Widgets Qt6::QWindowsIntegrationPlugin
                               Qt6::QWindowsVistaStylePlugin)
set(ORBELIN_WINDOWS_QT_RUNTIME_DIRS . . . platforms styles)

# Qt's Chinese (the standard buttons' 是/否), a file of its own beside the program rather than
# inside it, as Qt's translations are licensed apart from the program: translations\ under the
# folder that qt.conf makes Qt's prefix. A Windows machine has no Qt translations installed; the
# catalogue is platform-independent, and Debian's qt6-translations-l10n has it for the same Qt.
set(ORBELIN_QTBASE_CATALOGUE /usr/share/qt6/translations/qtbase_zh_CN.qm CACHE FILEPATH
    "Qt's Chinese catalogue, shipped beside the Windows program")
set(ORBELIN_QT_CONF ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/qt.conf)

# Copies them, qt.conf and Qt's catalogue beside TARGET's executable whenever it is linked, so
# that the build tree's program (and the tests that run it under Wine) starts as the installed
# one does.
function(orbelin_copy_windows_qt_runtime target)
  set(folder $<TARGET_FILE_DIR:${target}>)
  foreach(library directory IN ZIP_LISTS ORBELIN_WINDOWS_QT_RUNTIME ORBELIN_WINDOWS_QT_RUNTIME_DIRS)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${directory}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}> ${folder}/${directory}
                       VERBATIM)
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORBELIN_QT_CONF} ${folder}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/translations
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORBELIN_QTBASE_CATALOGUE} ${folder}/translations
                     VERBATIM)
endfunction()
