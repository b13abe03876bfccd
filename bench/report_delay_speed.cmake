# A timed program with its own main (it prints its figures).
add_executable(report_delay_speed report_delay_speed.cpp)
target_link_libraries(report_delay_speed PRIVATE zorovure_d)
target_compile_definitions(report_delay_speed PRIVATE HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}")
set_target_properties(report_delay_speed PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
