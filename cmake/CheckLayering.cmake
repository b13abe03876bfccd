# The layering of src/, checked include by include:
#  - a library includes only itself and the libraries below it in LAYERS
#    (libraries on one line of LAYERS are peers and include none of each other);
#  - the folders of a library include each other in one direction only: no
#    circle, and where the library's folder order is declared below, only
#    folders before their own.
# A lower part that must reach a higher one goes through an interface the
# higher one installs. Run as: cmake -DSOURCE_DIR=<src folder> -P CheckLayering.cmake

cmake_minimum_required(VERSION 3.25)

set(LAYERS engine widgets app options design flow "constraints schematic")

# app: utilities and the command executor; the install-root store and the
# profile; the document/view layer; the tool registry; the transcript,
# console and text windows; the main frame and the application object.
set(app_FOLDERS gui_util registry docview toolframe textviews mainwin)
# design: the content model; the browser, which also builds the contents'
# menus and runs their commands; cross-probing; the find window.
set(design_FOLDERS content browser crossprobe find)
# flow: the command texts the pages build; the windowless flow runs; the
# page base and the bar; the pages; the full flow bar that makes them.
set(flow_FOLDERS commands run base pages bar)
# constraints: the API over the engine's tables; the clock values and their
# drawing; the design trees; the page base and the pages; the tool and
# factory that keep the pages in step.
set(constraints_FOLDERS api clock tree pages tool)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayering: pass -DSOURCE_DIR=<src folder>")
endif()

set(rank 0)
foreach(line IN LISTS LAYERS)
  string(REPLACE " " ";" peers "${line}")
  foreach(library IN LISTS peers)
    set(rank_${library} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The library and the folder inside it that a path below src/ belongs to; an
# empty folder for a file at the library's top.
function(locate path out_library out_folder)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 library)
  set(folder "")
  if(count GREATER 2)
    list(GET parts 1 folder)
  endif()
  set(${out_library} ${library} PARENT_SCOPE)
  set(${out_folder} "${folder}" PARENT_SCOPE)
endfunction()

set(problems "")
set(libraries_with_folders "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.c ${SOURCE_DIR}/*.cpp)
foreach(source IN LISTS sources)
  if(NOT source MATCHES "/")
    continue() # the program itself sits above every library
  endif()
  locate(${source} library folder)
  if(NOT DEFINED rank_${library})
    list(APPEND problems "src/${library} has no place in LAYERS of cmake/CheckLayering.cmake")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    locate(${included} target_library target_folder)
    if(NOT DEFINED rank_${target_library} OR NOT included MATCHES "/")
      continue() # generated or system headers
    endif()
    if(NOT target_library STREQUAL library)
      if(NOT rank_${target_library} LESS rank_${library})
        list(APPEND problems "src/${source}: ${library} may not include \"${included}\"")
      endif()
      continue()
    endif()
    if(folder STREQUAL "" OR target_folder STREQUAL "" OR folder STREQUAL target_folder)
      continue()
    endif()
    list(APPEND libraries_with_folders ${library})
    list(APPEND folders_${library} ${folder} ${target_folder})
    list(APPEND edges_${library}_${folder} ${target_folder})
    set(example_${library}_${folder}_${target_folder} "src/${source} includes \"${included}\"")
  endforeach()
endforeach()

list(REMOVE_DUPLICATES libraries_with_folders)
foreach(library IN LISTS libraries_with_folders)
  list(REMOVE_DUPLICATES folders_${library})
  # A declared order: every include goes to an earlier folder of the list.
  if(DEFINED ${library}_FOLDERS)
    foreach(folder IN LISTS folders_${library})
      list(FIND ${library}_FOLDERS ${folder} from)
      list(REMOVE_DUPLICATES edges_${library}_${folder})
      foreach(target IN LISTS edges_${library}_${folder})
        list(FIND ${library}_FOLDERS ${target} to)
        if(from GREATER_EQUAL 0 AND to GREATER from)
          list(APPEND problems
            "${example_${library}_${folder}_${target}}: ${library}/${folder} comes before ${library}/${target}")
        endif()
      endforeach()
    endforeach()
  endif()
  # No circle: folders that include no folder still left are taken away
  # until none is; what stays holds a circle.
  set(left ${folders_${library}})
  set(progress TRUE)
  while(progress)
    set(progress FALSE)
    foreach(folder IN LISTS left)
      set(reaches_left FALSE)
      foreach(target IN LISTS edges_${library}_${folder})
        if(target IN_LIST left)
          set(reaches_left TRUE)
        endif()
      endforeach()
      if(NOT reaches_left)
        list(REMOVE_ITEM left ${folder})
        set(progress TRUE)
      endif()
    endforeach()
  endwhile()
  foreach(folder IN LISTS left)
    foreach(target IN LISTS edges_${library}_${folder})
      if(target IN_LIST left)
        list(APPEND problems "${example_${library}_${folder}_${target}}: part of a circle between the folders of src/${library}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
message(STATUS "Layering holds")
