# Debian's build flags with every hardening feature (fortified libc calls, stack protector,
# read-only relocations bound at start-up; executables are position-independent by the
# compiler's default), as dpkg-buildflags gives them, for the package build. Read from the
# source directory so that the file-prefix map makes the binaries independent of where they
# were built.
function(orbelin_debian_build_flag name out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${name}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

orbelin_debian_build_flag(CPPFLAGS ORBELIN_DEB_CPPFLAGS)
orbelin_debian_build_flag(CXXFLAGS ORBELIN_DEB_CXXFLAGS)
orbelin_debian_build_flag(LDFLAGS ORBELIN_DEB_LDFLAGS)
# Ahead of the build type's own flags, whose optimisation level wins over dpkg's -O2.
string(APPEND CMAKE_CXX_FLAGS " ${ORBELIN_DEB_CPPFLAGS} ${ORBELIN_DEB_CXXFLAGS}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${ORBELIN_DEB_LDFLAGS}")
endforeach()
message(STATUS "Debian build flags: ${ORBELIN_DEB_CPPFLAGS} ${ORBELIN_DEB_CXXFLAGS} | ${ORBELIN_DEB_LDFLAGS}")
