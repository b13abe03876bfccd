# A timed program with its own main (it prints its figures); the schematic
# widgets need an application on Qt's offscreen platform.
add_executable(schematic_open schematic_open.cpp)
target_link_libraries(schematic_open PRIVATE hv_schematic schematic_view_lib zorovure_d)
set_target_properties(schematic_open PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
