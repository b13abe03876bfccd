# The four version fields that the engine library and the executable both carry;
# set here, once, so the start-up check finds them equal.
set(HALVARO_FILE_VERSION "${PROJECT_VERSION}.1")
set(HALVARO_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(HALVARO_SPECIAL_BUILD "")
set(HALVARO_COMMENTS "Halvaro logic synthesis")
configure_file(${CMAKE_CURRENT_LIST_DIR}/halvaro_version.h.in
  ${PROJECT_BINARY_DIR}/generated/halvaro_version.h @ONLY)
