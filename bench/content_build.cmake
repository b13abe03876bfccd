# A timed program with its own main (it prints its figures).
add_executable(content_build content_build.cpp)
target_link_libraries(content_build PRIVATE hv_design zorovure_d)
set_target_properties(content_build PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
