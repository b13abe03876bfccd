# The layering of src/, checked include by include:
#  - a library includes only itself and the libraries it links, directly or
#    through the libraries it links (LINKS below, which the link lines of
#    src/<library>/CMakeLists.txt must match);
#  - the folders of a library include each other in one direction only: every
#    library with folders declares their order below, a folder includes only
#    folders before it, and no circle runs between them.
# Every include is read: "..." and <...>, and a path relative to the file is
# taken where it leads. The build refuses an include of a library a library
# does not link (each library's include root holds only what it links); this
# check is the backstop and reads what the compiler cannot refuse. A lower
# part that must reach a higher one goes through an interface the higher one
# installs. Run as: cmake -DSOURCE_DIR=<src folder> -P CheckLayering.cmake

cmake_minimum_required(VERSION 3.25)

# The libraries, each with its target and the libraries it links.
set(LIBRARIES engine widgets app options design flow constraints schematic)
set(engine_TARGET zorovure_d)
set(engine_LINKS "")
set(widgets_TARGET hv_widgets)
set(widgets_LINKS "")
set(app_TARGET hv_app)
set(app_LINKS engine widgets)
set(options_TARGET hv_options)
set(options_LINKS app)
set(design_TARGET hv_design)
set(design_LINKS options)
set(flow_TARGET hv_flow)
set(flow_LINKS design)
set(constraints_TARGET hv_constraints)
set(constraints_LINKS flow)
set(schematic_TARGET hv_schematic)
set(schematic_LINKS design)

# The order of each library's folders; "." stands for the files at the
# library's top.
# engine: the C interface; the core (notifications, evaluation); the
# containers of the interface; the design database; the tool runner; the Tcl
# bindings; the netlists, technology libraries and timing over the database;
# the flow commands; the constraint commands, which use the flow.
set(engine_FOLDERS api core containers db runner tclbind netlist tech timing flow constraints)
# widgets: the plain widgets; the schematic widget.
set(widgets_FOLDERS . schematic)
# app: utilities and the command executor; the install-root store and the
# profile; the document/view layer; the tool registry; the transcript,
# console and text windows; the main frame and the application object.
set(app_FOLDERS gui_util registry docview toolframe textviews mainwin)
# design: the content model; the browser, which also builds the contents'
# menus and runs their commands; cross-probing; the find window, which
# shows its finds in a browser tree.
set(design_FOLDERS content browser crossprobe find)
# flow: the command texts the pages build; the windowless flow runs; the
# page base and the bar; the pages; the full flow bar that makes them; the
# quick-setup wizard; the settings that open it.
set(flow_FOLDERS commands run base pages bar wizard settings)
# constraints: the API over the engine's tables; the clock values and their
# drawing; the design trees; the page base and the pages; the tool and
# factory that keep the pages in step.
set(constraints_FOLDERS api clock tree pages tool)
# schematic: the symbol libraries; the viewer's settings; the viewer.
set(schematic_FOLDERS symlib settings .)

# Read by the build for LINKS and the targets.
if(HALVARO_LAYERING_DECLARATIONS_ONLY)
  return()
endif()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayering: pass -DSOURCE_DIR=<src folder>")
endif()
cmake_path(SET SOURCE_DIR NORMALIZE "${SOURCE_DIR}")
string(REGEX REPLACE "/$" "" SOURCE_DIR "${SOURCE_DIR}")

# What each library may include: itself and what it links, at any depth.
foreach(library IN LISTS LIBRARIES)
  set(reach_${library} ${library})
  set(todo ${${library}_LINKS})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach_${library})
      list(APPEND reach_${library} ${next})
      list(APPEND todo ${${next}_LINKS})
    endif()
  endwhile()
endforeach()

# The library and the folder inside it that a path below src/ belongs to;
# "." for a file at the library's top.
function(locate path out_library out_folder)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 library)
  set(folder ".")
  if(count GREATER 2)
    list(GET parts 1 folder)
  endif()
  set(${out_library} ${library} PARENT_SCOPE)
  set(${out_folder} "${folder}" PARENT_SCOPE)
endfunction()

function(describe library folder out)
  if(folder STREQUAL ".")
    set(${out} "the top of ${library}" PARENT_SCOPE)
  else()
    set(${out} "${library}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

# Where an include of the source leads, as a path below src/, as the compiler
# finds it: a "..." include first beside the source, any include then below
# the include root. Empty when it leads out of src/.
function(resolve source delimiter included out)
  cmake_path(GET source PARENT_PATH folder)
  set(beside "${SOURCE_DIR}/${folder}/${included}")
  cmake_path(NORMAL_PATH beside)
  if(delimiter STREQUAL "\"" AND (EXISTS "${beside}" OR included MATCHES "^\\.\\.?/"))
    set(path "${beside}")
  else()
    set(path "${SOURCE_DIR}/${included}")
    cmake_path(NORMAL_PATH path)
  endif()
  cmake_path(IS_PREFIX SOURCE_DIR "${path}" NORMALIZE inside)
  set(${out} "" PARENT_SCOPE)
  if(inside)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${path}")
    set(${out} "${relative}" PARENT_SCOPE)
  endif()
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
  if(NOT library IN_LIST LIBRARIES)
    list(APPEND problems "src/${library} has no place in LIBRARIES of cmake/CheckLayering.cmake")
    continue()
  endif()
  if(NOT folder STREQUAL "." AND NOT DEFINED ${library}_FOLDERS)
    list(APPEND problems "src/${library}/${folder}: ${library} declares no order of its folders")
  elseif(DEFINED ${library}_FOLDERS AND NOT folder IN_LIST ${library}_FOLDERS)
    describe(${library} ${folder} where)
    list(APPEND problems "src/${source}: ${where} has no place in ${library}_FOLDERS of cmake/CheckLayering.cmake")
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*" "\\1;\\2" parsed "${line}")
    list(GET parsed 0 delimiter)
    list(GET parsed 1 included)
    resolve(${source} "${delimiter}" "${included}" target)
    if(NOT target MATCHES "/")
      continue() # generated, system or the program's own
    endif()
    locate(${target} target_library target_folder)
    if(NOT target_library IN_LIST LIBRARIES)
      continue()
    endif()
    set(written "\"${included}\"")
    if(delimiter STREQUAL "<")
      set(written "<${included}>")
    endif()
    if(NOT target_library STREQUAL library)
      if(NOT target_library IN_LIST reach_${library})
        list(APPEND problems "src/${source}: ${library} may not include ${written}")
      endif()
      continue()
    endif()
    if(folder STREQUAL target_folder)
      continue()
    endif()
    list(APPEND libraries_with_folders ${library})
    list(APPEND folders_${library} ${folder} ${target_folder})
    list(APPEND edges_${library}_${folder} ${target_folder})
    set(example_${library}_${folder}_${target_folder} "src/${source} includes ${written}")
  endforeach()
endforeach()

list(REMOVE_DUPLICATES libraries_with_folders)
foreach(library IN LISTS libraries_with_folders)
  list(REMOVE_DUPLICATES folders_${library})
  # The declared order: every include goes to an earlier folder of the list.
  foreach(folder IN LISTS folders_${library})
    list(FIND ${library}_FOLDERS ${folder} from)
    list(REMOVE_DUPLICATES edges_${library}_${folder})
    foreach(target IN LISTS edges_${library}_${folder})
      list(FIND ${library}_FOLDERS ${target} to)
      if(from GREATER_EQUAL 0 AND to GREATER from)
        describe(${library} ${folder} from_text)
        describe(${library} ${target} to_text)
        list(APPEND problems
          "${example_${library}_${folder}_${target}}: ${from_text} comes before ${to_text}")
      endif()
    endforeach()
  endforeach()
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
