// The C face of the global-variable table.

#include "engine/api/zorovure.h"
#include "engine/core/engine_interp.h"
#include "engine/core/global_table.h"
#include "engine/core/version_text.h"

#include <cstring>
#include <string>

using zorovure::GlobalTable;
using zorovure::GlobalVariable;

namespace {

// A null name is treated like an unknown one, so the entry points below need only one test.
GlobalVariable* Find(const char* name) {
    return name ? GlobalTable::Instance().Find(name) : nullptr;
}

} // namespace

extern "C" {

// The pointer leads into the variable's own string: the caller must not free it, and should copy
// it before the variable is assigned again. Null means unknown or unset, while a variable set to
// empty text gives an empty string.
const char* get_global_string(const char* name) {
    GlobalVariable* variable = Find(name);
    return variable && variable->is_set ? variable->value.c_str() : nullptr;
}

// An unknown name answers 0, just like a false value; is_global_variable tells the two apart.
int get_global_boolean(const char* name) {
    GlobalVariable* variable = Find(name);
    return variable && GlobalTable::Instance().Truth(*variable) ? 1 : 0;
}

void set_global_boolean(const char* name, int value) {
    if (GlobalVariable* variable = Find(name))
        GlobalTable::Instance().Assign(*variable, value ? "TRUE" : "FALSE", nullptr);
}

int is_global_variable(const char* name) {
    return Find(name) ? 1 : 0;
}

// A null text stands for an option given without a value and is assigned as TRUE. Failures are
// printed here, and the caller gets only the Tcl status.
int set_global_unknown(int, const char* name, const char* text) {
    GlobalVariable* variable = Find(name);
    if (!variable) {
        util_printf("Error: %s is not an engine variable\n", name ? name : "");
        return TCL_ERROR;
    }
    std::string error;
    if (!GlobalTable::Instance().Assign(*variable, text ? text : "TRUE", &error)) {
        util_printf("%s\n", error.c_str());
        return TCL_ERROR;
    }
    return TCL_OK;
}

// The text is left as the interpreter's result rather than returned; without an interpreter the
// call does nothing and still answers TCL_OK.
int set_global_id_return(const char* command) {
    if (Tcl_Interp* interp = zorovure::Interp()) {
        std::string id = std::string(command ? command : "") + " Halvaro " + zorovure::ShortVersion();
        Tcl_SetObjResult(interp, Tcl_NewStringObj(id.c_str(), -1));
    }
    return TCL_OK;
}

void Global_Var_Reset(void) {
    GlobalTable::Instance().Reset();
}

// The caller must release the generator with st_free_gen, or the name table keeps counting it as
// open.
st_generator* glob_var_init_gen(void) {
    return st_init_gen(GlobalTable::Instance().NameTable());
}

// An unknown name answers -1; otherwise the type code is the one given in the variable's
// definition.
int get_global_var_type(const char* name) {
    GlobalVariable* variable = Find(name);
    return variable ? variable->definition->type : -1;
}

const char* get_global_var_help(const char* name) {
    GlobalVariable* variable = Find(name);
    return variable ? variable->definition->help : nullptr;
}

// The text is a fresh copy from strdup, so the caller releases it with free, unlike the result of
// get_global_string.
char* print_global_variable(const char* name) {
    GlobalVariable* variable = Find(name);
    return variable ? strdup(variable->TclText().c_str()) : nullptr;
}

void set_global_modified(const char* name, int flag) {
    if (GlobalVariable* variable = Find(name))
        variable->modified = flag != 0;
}

int get_global_modified(const char* name) {
    GlobalVariable* variable = Find(name);
    return variable && variable->modified ? 1 : 0;
}

} // extern "C"
