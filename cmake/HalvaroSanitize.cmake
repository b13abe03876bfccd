# The sanitizer build (HALVARO_SANITIZE) and the fuzz build (HALVARO_FUZZ):
# every library and program with AddressSanitizer and UndefinedBehaviorSanitizer.
if(NOT (HALVARO_SANITIZE OR HALVARO_FUZZ))
  return()
endif()

# Any undefined behaviour stops the program, so a test or a fuzz run fails.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# GCC's flow analysis misreads the instrumented <regex> and <functional>
# internals and warns of uninitialised members there; the sanitizers check
# real reads at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()

# The sanitizers' default options, built into every program, so they hold for
# the programs a test starts as well as for the test itself: every report
# aborts, so an expected exit status can never hide one. The environment's
# ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override them.
set(HALVARO_SANITIZER_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/sanitizer-suppressions.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp.in
  ${PROJECT_BINARY_DIR}/generated/sanitizer_options.cpp @ONLY)
add_library(halvaro_sanitizer_options OBJECT ${PROJECT_BINARY_DIR}/generated/sanitizer_options.cpp)

# Links the default options into every program defined in `dir` and below.
function(halvaro_link_sanitizer_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE halvaro_sanitizer_options)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    halvaro_link_sanitizer_options(${subdir})
  endforeach()
endfunction()
