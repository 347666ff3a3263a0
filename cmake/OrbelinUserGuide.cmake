# The user guides as HTML pages with their pictures beside them, in ${ORBELIN_GUIDE_BUILD_DIR}:
# made from docs/user-guide.md and docs/user-guide.zh-CN.md by tools/guide-html at build time,
# shipped with the program (the Debian package's documentation directory; the Windows installer's
# folder), where F1 opens them.
set(ORBELIN_GUIDE_BUILD_DIR ${CMAKE_BINARY_DIR}/guide)
set(ORBELIN_GUIDE_PAGES user-guide user-guide.zh-CN)

if(CMAKE_CROSSCOMPILING)
  # The maker runs here, so it is built for this machine with the host's Qt.
  include(ExternalProject)
  set(host_dir ${CMAKE_BINARY_DIR}/guide-html-host)
  ExternalProject_Add(orbelin_guide_html_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/guide-html
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${host_dir}/orbelin-guide-html)
  set(guide_maker ${host_dir}/orbelin-guide-html)
  set(guide_maker_target orbelin_guide_html_host)
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/guide-html ${CMAKE_BINARY_DIR}/tools/guide-html)
  set(guide_maker $<TARGET_FILE:orbelin-guide-html>)
  set(guide_maker_target orbelin-guide-html)
endif()

file(GLOB ORBELIN_GUIDE_IMAGES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/docs/images
     ${PROJECT_SOURCE_DIR}/docs/images/*.png)
set(ORBELIN_GUIDE_HTML_FILES)
set(ORBELIN_GUIDE_IMAGE_FILES)
foreach(image IN LISTS ORBELIN_GUIDE_IMAGES)
  set(copy ${ORBELIN_GUIDE_BUILD_DIR}/images/${image})
  add_custom_command(OUTPUT ${copy}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/docs/images/${image} ${copy}
                     DEPENDS ${PROJECT_SOURCE_DIR}/docs/images/${image} VERBATIM)
  list(APPEND ORBELIN_GUIDE_IMAGE_FILES ${copy})
endforeach()
foreach(page IN LISTS ORBELIN_GUIDE_PAGES)
  set(html ${ORBELIN_GUIDE_BUILD_DIR}/${page}.html)
  add_custom_command(OUTPUT ${html}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ORBELIN_GUIDE_BUILD_DIR}
                     COMMAND ${guide_maker} ${PROJECT_SOURCE_DIR}/docs/${page}.md ${html}
                     DEPENDS ${guide_maker_target} ${PROJECT_SOURCE_DIR}/docs/${page}.md
                     COMMENT "Making the user guide ${page}.html" VERBATIM)
  list(APPEND ORBELIN_GUIDE_HTML_FILES ${html})
endforeach()
add_custom_target(orbelin_user_guide ALL DEPENDS ${ORBELIN_GUIDE_HTML_FILES} ${ORBELIN_GUIDE_IMAGE_FILES})

if(NOT WIN32)
  install(FILES ${ORBELIN_GUIDE_HTML_FILES} DESTINATION ${ORBELIN_DOC_INSTALL_DIR})
  install(FILES ${ORBELIN_GUIDE_IMAGE_FILES} DESTINATION ${ORBELIN_DOC_INSTALL_DIR}/images)
endif()

# A guide that shows a picture nobody drew makes no page (the package and installer tests check
# the shipped pages' pictures).
if(ORBELIN_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME UserGuide.APageShowingAMissingPictureIsRefused
           COMMAND orbelin-guide-html ${PROJECT_SOURCE_DIR}/tests/guide/missing-picture.md
                   ${CMAKE_BINARY_DIR}/missing-picture.html)
  set_tests_properties(UserGuide.APageShowingAMissingPictureIsRefused PROPERTIES
                       PASS_REGULAR_EXPRESSION "links pictures that are not there: images/absent.png")
endif()
