# A timed program with its own main (it prints its figures); it starts the
# program's whole main frame on Qt's offscreen platform.
add_executable(command_executor command_executor.cpp ${PROJECT_SOURCE_DIR}/src/ProgramParts.cpp)
target_include_directories(command_executor PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(command_executor PRIVATE hv_schematic hv_constraints hv_flow hv_design hv_options hv_app)
target_compile_definitions(command_executor PRIVATE HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}")
set_target_properties(command_executor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
