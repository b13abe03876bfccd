#pragma once

// The front end's registered callbacks (all NULL until registered). The
// notify callbacks are reached through Notify (notify.h), not from here.

#include "engine/api/zorovure.h"

#include <string>

namespace zorovure {

struct CallbackSlots {
    vorta_io_handler io = nullptr;
    vorta_io_handler vorta_io = nullptr;
    vorta_yap_io_handler yap = nullptr;
    vorta_yap_io_handler vorta_yap = nullptr;
    vorta_update_handler update = nullptr;
    vorta_exec_page_func exec_page = nullptr;
    vorta_interpreter_proc interpreter = nullptr;
    vorta_show_schematic_func show_schematic = nullptr;
    vorta_highlight_path_func highlight_path = nullptr;
    vorta_schematic_command_func schematic_command = nullptr;
    vorta_max_zoom_func max_zoom = nullptr;
    vorta_get_selection_func get_selection = nullptr;
    vorta_select_func select = nullptr;
    vorta_clear_selection_func clear_selection = nullptr;
    vorta_edit_files_func edit_files = nullptr;
};

CallbackSlots& Callbacks();

// The error of a command whose callback the front end did not register.
std::string NoHandlerError(const std::string& command);

} // namespace zorovure
