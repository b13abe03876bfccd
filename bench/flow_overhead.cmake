# A timed program with its own main (it prints its figures); it runs the
# program itself, so the program is built with it.
add_executable(flow_overhead flow_overhead.cpp)
target_link_libraries(flow_overhead PRIVATE zorovure_d)
target_compile_definitions(flow_overhead PRIVATE
  HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}" HALVARO_PROGRAM="$<TARGET_FILE:halvaro>"
  QT_START_FLOOR="$<TARGET_FILE:qt_start_floor>")
add_dependencies(flow_overhead halvaro qt_start_floor)
set_target_properties(flow_overhead PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
