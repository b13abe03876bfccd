# A timed program with its own main (it prints its figures).
add_executable(db_load db_load.cpp)
target_link_libraries(db_load PRIVATE zorovure_d)
set_target_properties(db_load PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
