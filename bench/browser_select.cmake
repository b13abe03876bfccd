# A timed program with its own main (it prints its figures); the browser's
# tree needs an application on Qt's offscreen platform.
add_executable(browser_select browser_select.cpp)
target_link_libraries(browser_select PRIVATE hv_design zorovure_d)
set_target_properties(browser_select PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
