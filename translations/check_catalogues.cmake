# Runs lupdate on a copy of each catalogue: the catalogue is complete when the sources bring no
# new text into it, none is left unfinished and none has gone from the sources.
foreach(catalogue IN LISTS CATALOGUES)
  get_filename_component(name ${catalogue} NAME)
  file(MAKE_DIRECTORY ${WORK})
  file(COPY_FILE ${catalogue} ${WORK}/${name})
  execute_process(COMMAND ${LUPDATE} ${OPTIONS} -locations none ${SOURCES} -ts ${WORK}/${name}
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "lupdate failed on ${name}")
  endif()
  file(STRINGS ${WORK}/${name} unfinished REGEX "type=\"(unfinished|vanished|obsolete)\"")
  if(unfinished)
    file(STRINGS ${WORK}/${name} context_and_sources REGEX "<source>|type=\"(unfinished|vanished|obsolete)\"")
    message(FATAL_ERROR "${name} has texts to translate or to remove "
                        "(cmake --build --target orbelin_lupdate, then translate):\n${context_and_sources}")
  endif()
endforeach()
