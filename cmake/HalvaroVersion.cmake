# The version tables of the engine library and the executable. The four
# fields the start-up check compares are set here once, so both carry the
# same; the About box shows eight keys of each module, three of which name
# the module itself.
set(HALVARO_FILE_VERSION "${PROJECT_VERSION}.1")
set(HALVARO_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(HALVARO_SPECIAL_BUILD "")
set(HALVARO_COMMENTS "Halvaro logic synthesis")
set(HALVARO_COMPANY_NAME "Dravenor")
set(HALVARO_LEGAL_COPYRIGHT "Copyright (C) 2026 Dravenor")
set(HALVARO_PRODUCT_NAME "Halvaro")
set(HALVARO_ENGINE_FILE_DESCRIPTION "Halvaro synthesis engine")
set(HALVARO_ENGINE_INTERNAL_NAME "zorovure_d")
set(HALVARO_ENGINE_ORIGINAL_FILENAME "libzorovure_d.so")
set(HALVARO_EXECUTABLE_FILE_DESCRIPTION "Halvaro logic synthesis front end")
set(HALVARO_EXECUTABLE_INTERNAL_NAME "halvaro")
set(HALVARO_EXECUTABLE_ORIGINAL_FILENAME "halvaro")
configure_file(${CMAKE_CURRENT_LIST_DIR}/halvaro_version.h.in
  ${PROJECT_BINARY_DIR}/generated/halvaro_version.h @ONLY)

# Addresses of the installation: where the Help menu's support e-mail goes
# (empty: the mail opens without a recipient) and the maker's web page
# (empty: the web-link command stays disabled).
set(HALVARO_SUPPORT_EMAIL "" CACHE STRING "Recipient of Help > EMAIL Technical Support")
set(HALVARO_WEB_ADDRESS "" CACHE STRING "The maker's web page opened from the Logo tool bar")
configure_file(${CMAKE_CURRENT_LIST_DIR}/halvaro_site.h.in
  ${PROJECT_BINARY_DIR}/generated/halvaro_site.h @ONLY)
