# What every target of ours is built with, carried by one INTERFACE target that each links: the
# include root (headers are included as "model/...", "platform/..."), C++20, the trimmed Windows
# headers, and the warnings of the compiler in use, as errors when ORBELIN_WERROR is on (CI).
add_library(orbelin_build_settings INTERFACE)
target_include_directories(orbelin_build_settings INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_features(orbelin_build_settings INTERFACE cxx_std_20)
if(WIN32)
  target_compile_definitions(orbelin_build_settings INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()
if(MSVC)
  target_compile_options(orbelin_build_settings INTERFACE /W4 /permissive- /utf-8 /Zc:__cplusplus
                                                          $<$<BOOL:${ORBELIN_WERROR}>:/WX>)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(orbelin_build_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                          -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                                          $<$<BOOL:${ORBELIN_WERROR}>:-Werror>)
endif()
