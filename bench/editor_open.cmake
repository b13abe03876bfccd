# A timed program with its own main (it prints its figures); it runs yosys
# once to write the netlist it opens.
add_executable(editor_open editor_open.cpp)
target_link_libraries(editor_open PRIVATE hv_app)
target_compile_definitions(editor_open PRIVATE
  HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}" HALVARO_BENCH_DIR="${PROJECT_BINARY_DIR}/bench")
set_target_properties(editor_open PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
