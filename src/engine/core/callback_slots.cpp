// Registration of the front end's callbacks; each is kept for the process.

#include "engine/core/callback_slots.h"

namespace zorovure {

// Allocated on first use and never deleted, so the slots can still be read while other static
// objects are destroyed at exit. The reference lets the registration functions below write
// straight into them.
CallbackSlots& Callbacks() {
    static CallbackSlots* slots = new CallbackSlots;
    return *slots;
}

// Only builds the text; printing it or making it a command's result is left to the caller.
std::string NoHandlerError(const std::string& command) {
    return "Error: " + command + " is not available: the front end registered no handler";
}

} // namespace zorovure

using zorovure::Callbacks;

extern "C" {

// Each registration replaces the previous handler, and null clears it. The plain and the vorta_
// variant fill separate slots, so setting one leaves the other in place.
void util_set_IO_handler(vorta_io_handler handler) {
    Callbacks().io = handler;
}
void vorta_util_set_IO_handler(vorta_io_handler handler) {
    Callbacks().vorta_io = handler;
}
void util_set_YAP_IO_handler(vorta_yap_io_handler handler) {
    Callbacks().yap = handler;
}
void vorta_util_set_YAP_IO_handler(vorta_yap_io_handler handler) {
    Callbacks().vorta_yap = handler;
}

// Clears both slots, whichever of the two functions filled them.
void vorta_reset_IO_handler(void) {
    Callbacks().io = nullptr;
    Callbacks().vorta_io = nullptr;
}

void vorta_reset_YAP_IO_handler(void) {
    Callbacks().yap = nullptr;
    Callbacks().vorta_yap = nullptr;
}

void vorta_util_register_update_handler(vorta_update_handler handler) {
    Callbacks().update = handler;
}
void vorta_register_exec_page_cmd(vorta_exec_page_func func) {
    Callbacks().exec_page = func;
}
void vorta_register_interpreter(vorta_interpreter_proc proc) {
    Callbacks().interpreter = proc;
}

// Replaces all four viewer callbacks at once, so a null argument clears that slot even if an
// earlier call had set it.
void vorta_register_schematic_viewer(vorta_show_schematic_func show, vorta_highlight_path_func highlight,
                                     vorta_schematic_command_func command, vorta_max_zoom_func max_zoom) {
    auto& slots = Callbacks();
    slots.show_schematic = show;
    slots.highlight_path = highlight;
    slots.schematic_command = command;
    slots.max_zoom = max_zoom;
}

void vorta_register_get_selection(vorta_get_selection_func func) {
    Callbacks().get_selection = func;
}

// The two are registered as a pair; passing null for one drops its earlier callback.
void vorta_register_select_cmd(vorta_select_func select, vorta_clear_selection_func clear) {
    Callbacks().select = select;
    Callbacks().clear_selection = clear;
}

void vorta_register_edit_cmd(vorta_edit_files_func func) {
    Callbacks().edit_files = func;
}

} // extern "C"
