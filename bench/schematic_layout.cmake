# A timed program with its own main (it prints its figures).
add_executable(schematic_layout schematic_layout.cpp)
target_link_libraries(schematic_layout PRIVATE hv_widgets schematic_view_lib zorovure_d)
set_target_properties(schematic_layout PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
