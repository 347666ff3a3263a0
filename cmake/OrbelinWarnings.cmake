# Every target of ours gets the same warnings; CI turns them into errors.
function(orbelin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual)
  if(ORBELIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
