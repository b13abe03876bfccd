# Converts SOURCE with SLIBCONV in the folder WORK and touches SYM when the
# result equals it; then writes STAMP.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SLIBCONV} ${SOURCE} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
set(agree FALSE)
if(status EQUAL 0 AND EXISTS ${WORK}/output.sym AND EXISTS ${SYM})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/output.sym ${SYM} RESULT_VARIABLE differ)
  if(differ EQUAL 0)
    set(agree TRUE)
  endif()
endif()
if(agree)
  file(TOUCH_NOCREATE ${SYM})
else()
  message(WARNING "${SYM} is not the conversion of ${SOURCE}: run tools/symlibs/make_symbol_libraries.py "
                  "and commit the converted files (see the symlibs tests)")
endif()
file(REMOVE_RECURSE ${WORK})
file(TOUCH ${STAMP})
