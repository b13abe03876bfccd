# One library per folder of src/: every .cpp below the folder is part of it, so
# adding a file needs no edit here. A folder without sources gives an interface
# library, so the layering of the link lines holds from the first day.
#
# A library's include root for src/ is a folder of its own in the build tree
# that holds one link, named after the library's folder, to that folder
# (build/include/app/app -> src/app). The root is PUBLIC, so a library sees
# itself and, through the link lines, the libraries it links and no other: an
# include of a library above it or beside it fails to compile. The layering
# check (cmake/CheckLayering.cmake) holds the same link graph and reads what
# the compiler cannot refuse, relative paths and the order of the folders.
function(halvaro_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${excluded}")
  endforeach()
  halvaro_check_library_links(${name} "${ARG_DEPS}")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${root} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# The libraries of src/ a library links must be the ones the layering check
# holds for it (LINKS of cmake/CheckLayering.cmake), so the build and the
# check keep one graph.
function(halvaro_check_library_links name deps)
  set(HALVARO_LAYERING_DECLARATIONS_ONLY ON)
  include(${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(linked "")
  foreach(dep IN LISTS deps)
    foreach(library IN LISTS LIBRARIES)
      if(dep STREQUAL "${${library}_TARGET}")
        list(APPEND linked ${library})
      endif()
    endforeach()
  endforeach()
  set(declared ${${folder}_LINKS})
  list(SORT linked)
  list(SORT declared)
  if(NOT "${name}" STREQUAL "${${folder}_TARGET}" OR NOT "${linked}" STREQUAL "${declared}")
    message(FATAL_ERROR "src/${folder} (${name}) links [${linked}]; cmake/CheckLayering.cmake declares "
                        "${${folder}_TARGET} linking [${declared}]")
  endif()
endfunction()

# One GoogleTest program per test folder. GUI programs get a QApplication on
# the offscreen platform; every program runs with its own settings home.
function(halvaro_add_test_suite name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE halvaro_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock halvaro_test_support)
  target_compile_definitions(${name} PRIVATE
    HALVARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}"
    HALVARO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    HALVARO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # One variable only: gtest_discover_tests splits a value at ";" however it
  # is escaped, which would cut the list and shift TIMEOUT out of place. The
  # Qt test main picks the offscreen platform by itself.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT HALVARO_TEST=1 TIMEOUT 300)
endfunction()
