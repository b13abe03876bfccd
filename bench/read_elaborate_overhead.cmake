# A timed program with its own main (it prints its figures).
add_executable(read_elaborate_overhead read_elaborate_overhead.cpp)
target_link_libraries(read_elaborate_overhead PRIVATE zorovure_d)
target_compile_definitions(read_elaborate_overhead PRIVATE HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}")
set_target_properties(read_elaborate_overhead PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
