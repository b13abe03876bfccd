# A timed program with its own main (it prints its figures).
add_executable(optimize_overhead optimize_overhead.cpp)
target_link_libraries(optimize_overhead PRIVATE zorovure_d)
target_compile_definitions(optimize_overhead PRIVATE HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}")
set_target_properties(optimize_overhead PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
