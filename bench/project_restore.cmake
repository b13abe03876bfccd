# A timed program with its own main (it prints its figures).
add_executable(project_restore project_restore.cpp)
target_link_libraries(project_restore PRIVATE zorovure_d)
target_compile_definitions(project_restore PRIVATE HALVARO_INSTALL_ROOT="${HALVARO_INSTALL_ROOT}")
set_target_properties(project_restore PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
