# A program flow_overhead runs: Qt with the libraries Halvaro loads, linked
# even where it calls none of them.
add_executable(qt_start_floor qt_start_floor.cpp)
target_link_libraries(qt_start_floor PRIVATE -Wl,--no-as-needed zorovure_d Qt6::Widgets Qt6::PrintSupport
  ${QSCINTILLA_LIBRARY})
set_target_properties(qt_start_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
