# One test suite: a GoogleTest executable of the suite's sources, linked with the shared test
# support (tests/support), the build settings and the test main that its kind of application
# needs, with its tests listed for CTest.
#
#   orbelin_add_test_suite(<target>
#     SOURCES <file>...
#     MAIN core | widgets | x11 | x11wm | gtest
#     [LINKS <library>...]
#     [DEFINITIONS <name>=<value>...]
#     [DEPENDS <target>...]
#     [POSIX_SHIMS]
#     [DISCOVERY <gtest_discover_tests option>...]...)
#
# MAIN: a QCoreApplication (core), a QApplication offscreen (widgets) or on a private Xvfb display
# (x11; x11wm with a window manager, openbox, on it), or GoogleTest's alone, with no Qt (gtest); each installs the system's text conversion
# first. DEPENDS: what the tests run but do not link. POSIX_SHIMS: the POSIX calls the sources use, supplied on Windows. DISCOVERY, given last,
# lists the tests with the options that follow it; given more than once, it lists them once per
# group, so that tests picked by TEST_FILTER can have properties of their own.
function(orbelin_add_test_suite target)
  list(FIND ARGN DISCOVERY first_discovery)
  set(suite_args ${ARGN})
  set(discovery_args DISCOVERY)
  if(first_discovery GREATER_EQUAL 0)
    list(SUBLIST ARGN 0 ${first_discovery} suite_args)
    list(SUBLIST ARGN ${first_discovery} -1 discovery_args)
  endif()
  cmake_parse_arguments(suite "POSIX_SHIMS" "MAIN" "SOURCES;LINKS;DEFINITIONS;DEPENDS" ${suite_args})
  if(suite_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orbelin_add_test_suite(${target}): unknown arguments ${suite_UNPARSED_ARGUMENTS}")
  endif()
  if(suite_MAIN MATCHES "^(core|widgets|x11|x11wm|gtest)$")
    set(main orbelin_test_main_${suite_MAIN})
  else()
    message(FATAL_ERROR "orbelin_add_test_suite(${target}): MAIN is core, widgets, x11, x11wm or gtest")
  endif()

  add_executable(${target} ${suite_SOURCES})
  target_link_libraries(${target} PRIVATE ${suite_LINKS} ${main} orbelin_test_support orbelin_build_settings)
  if(suite_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${suite_DEFINITIONS})
  endif()
  if(suite_DEPENDS)
    add_dependencies(${target} ${suite_DEPENDS})
  endif()
  if(suite_POSIX_SHIMS)
    orbelin_posix_test_shims(${target})
  endif()

  # One gtest_discover_tests call for each DISCOVERY and the options up to the next one.
  set(started FALSE)
  set(options)
  foreach(arg IN LISTS discovery_args ITEMS DISCOVERY)
    if(arg STREQUAL "DISCOVERY")
      if(started)
        gtest_discover_tests(${target} ${options})
      endif()
      set(started TRUE)
      set(options)
    else()
      list(APPEND options "${arg}")
    endif()
  endforeach()
endfunction()
