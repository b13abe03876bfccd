#pragma once

// The engine's C interface: what the front end calls and registers.

#include <stdarg.h>
#include <stdio.h>
#include <tcl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------
 * Containers shared with the front end
 * ------------------------------------------------------------------------- */

/* Hash table keyed by pointers or texts. Keys and values are stored as given;
   the table never copies or frees them. */
typedef struct st_table st_table;
typedef struct st_generator st_generator;
typedef int (*st_compare_func)(const char* a, const char* b);
typedef int (*st_hash_func)(const char* key, int modulus);

st_table* st_init_table(st_compare_func compare, st_hash_func hash);
void st_free_table(st_table* table);
/* 1 when the key was present (its value replaced), 0 when added. */
int st_insert(st_table* table, char* key, char* value);
/* 1 when found (value stored when value is not NULL), else 0. */
int st_lookup(st_table* table, const char* key, char** value);
/* Removes *key; stores the removed key and value; 1 when found. */
int st_delete(st_table* table, char** key, char** value);
int st_count(const st_table* table);
int st_ptrcmp(const char* a, const char* b);
int st_ptrhash(const char* key, int modulus);
int st_strhash(const char* key, int modulus);
/* Walk in insertion order: st_gen gives non-zero while an entry was produced;
   key or value may be NULL when not wanted. Entries must not be removed during
   a walk. */
st_generator* st_init_gen(st_table* table);
int st_gen(st_generator* gen, char** key, char** value);
void st_free_gen(st_generator* gen);

/* Doubly linked list of opaque items. */
typedef struct ls_list* lsList;
typedef struct ls_gen* lsGen;
typedef struct ls_handle* lsHandle;
typedef void* lsGeneric;
typedef int lsStatus;
#define LS_OK 0
#define LS_NOMORE (-5)
#define LS_BADPARAM (-4)
#define LS_NH ((lsHandle*)0)

lsList lsCreate(void);
/* Calls free_item on each item when it is not NULL. */
void lsDestroy(lsList list, void (*free_item)(lsGeneric));
/* handle may be LS_NH. */
lsStatus lsNewEnd(lsList list, lsGeneric item, lsHandle* handle);
lsStatus lsNewBegin(lsList list, lsGeneric item, lsHandle* handle);
int lsLength(lsList list);
/* Generator from the first item: lsNext gives LS_OK and the item while one is
   left, then LS_NOMORE. */
lsGen lsStart(lsList list);
lsStatus lsNext(lsGen gen, lsGeneric* item, lsHandle* handle);
lsStatus lsFinish(lsGen gen);

/* Growable array. The front end reads and grows `space` and `num` directly:
   `space` is malloc'ed and holds `n_size` elements of `obj_size` bytes. */
typedef struct array_t {
    char* space;
    int num;
    int n_size;
    int obj_size;
    int index;
} array_t;

/* Element size of an array of object pointers (4 on the 32-bit original). */
#define ARRAY_PTR_ELEMENT_SIZE ((int)sizeof(void*))

array_t* array_do_alloc(int element_size, int room);
void array_free(array_t* array);
/* Grows the storage to hold at least `size` elements; 0 on success. */
int array_resize(array_t* array, int size);
/* Stores one element (element_size bytes from `element`) at index, growing
   the array and zero-filling any gap; 0 on success. */
int array_insert_element(array_t* array, int index, const void* element);
int array_insert_last_element(array_t* array, const void* element);
/* Pointer arrays: element i as a pointer; NULL outside 0..num-1. */
int array_insert_ptr(array_t* array, int index, void* value);
int array_insert_last_ptr(array_t* array, void* value);
void* array_fetch_ptr(const array_t* array, int index);
#define array_n(a) ((a)->num)

/* ---------------------------------------------------------------------------
 * Callbacks into the front end
 * ------------------------------------------------------------------------- */

/* Output: character != 0 writes it; else text when not NULL; else the format
   with args. Lines end with "\n". */
typedef int (*vorta_io_handler)(FILE* stream, int character, const char* text, const char* format,
                                va_list args);
/* Status line: format with args; "" clears, one character appends. */
typedef int (*vorta_yap_io_handler)(int unused, const char* format, va_list args);
/* Log: the front end calls it as (0, text, 0, 0) and (10, NULL, 0, 0). */
typedef int (*vorta_log_io_handler)(int character, const char* text, const char* format, va_list args);
/* Update pump: dispatches waiting window messages; returns 0. */
typedef int (*vorta_update_handler)(void);
/* The events of a design notification. Before- and after-change come in
   pairs of one subcode; lock and unlock bracket a span in which the design
   database is not consistent. */
typedef enum vorta_notify_event {
    VORTA_NOTIFY_BEFORE_CHANGE = 0,
    VORTA_NOTIFY_AFTER_CHANGE = 1,
    VORTA_NOTIFY_OBJECT_CHANGED = 2,
    VORTA_NOTIFY_LOCK = 3,
    VORTA_NOTIFY_UNLOCK = 4,
    VORTA_NOTIFY_REFRESH = 5,
    VORTA_NOTIFY_CWD_CHANGED = 6
} vorta_notify_event;
/* Design notification: the event, the engine object and its type code, and
   the subcode a change event carries. */
typedef void (*vorta_notify_func)(vorta_notify_event event, void* object, int type, int subcode);
/* Schematic viewer: show an object (symbol_library "" = the library's own;
   output_file NULL = none, else a file the engine owns, to be created empty;
   replace 1 = a new window even when one shows the object), highlight the
   current path of a view, widget command, maximum zoom. */
typedef void (*vorta_show_schematic_func)(void* object, int type, int browser_flag,
                                          const char* symbol_library, const char* output_file, int replace);
typedef void (*vorta_highlight_path_func)(void* view);
typedef int (*vorta_schematic_command_func)(int argc, char** argv);
typedef int (*vorta_max_zoom_func)(int argc, char** argv);
/* Selection: append selected objects of a kind (< 0: all) to *list. */
typedef void (*vorta_get_selection_func)(lsList* list, int kind);
/* Select the objects of table (object -> type code). */
typedef void (*vorta_select_func)(st_table* objects, int add, int show_browser, int open_schematic,
                                  int hdl_source, int corbel);
typedef void (*vorta_clear_selection_func)(void);
/* Open the files of an array of texts; line -1 selects none; returns the count. */
typedef int (*vorta_edit_files_func)(array_t* names, int line);
/* Run a flow page: 0 ok, 1 error. */
typedef int (*vorta_exec_page_func)(const char* page_name, int read, int run, int activate);
/* Runs argv[1..] joined with blanks as a front-end command. */
typedef Tcl_CmdProc* vorta_interpreter_proc;

/* ---------------------------------------------------------------------------
 * A1. Life, version
 * ------------------------------------------------------------------------- */

void vorta_init_mem_and_stdhandles(FILE* in, FILE* out, FILE* err);
int Tcl_AppInit(Tcl_Interp* interp);
int SetupSemiAuto(Tcl_Interp* interp);
int Cleanup(ClientData data, Tcl_Interp* interp, int argc, const char** argv);
/* which 0: short text (stable: part of the settings key), 1: long text that
   begins with the short one. Length includes the terminator. */
int GetVersionLength(int which);
void version(int which, char* buffer);
/* A field of the library's version table: "CompanyName", "FileDescription",
   "FileVersion", "InternalName", "LegalCopyright", "OriginalFilename",
   "ProductName", "ProductVersion", "SpecialBuild" or "Comments"; NULL for any
   other key. */
const char* vorta_get_version_field(const char* key);

/* ---------------------------------------------------------------------------
 * A2. Registration (each kept for the process; NULL detaches)
 * ------------------------------------------------------------------------- */

void util_set_IO_handler(vorta_io_handler handler);
void vorta_util_set_IO_handler(vorta_io_handler handler);
void util_set_YAP_IO_handler(vorta_yap_io_handler handler);
void vorta_util_set_YAP_IO_handler(vorta_yap_io_handler handler);
void vorta_reset_IO_handler(void);
void vorta_reset_YAP_IO_handler(void);
void vorta_util_register_update_handler(vorta_update_handler handler);
void vorta_register_exec_page_cmd(vorta_exec_page_func func);
void vorta_register_interpreter(vorta_interpreter_proc proc);
void vorta_register_notify(vorta_notify_func func);
void vorta_unregister_notify(vorta_notify_func func);
void vorta_register_schematic_viewer(vorta_show_schematic_func show, vorta_highlight_path_func highlight,
                                     vorta_schematic_command_func command, vorta_max_zoom_func max_zoom);
void vorta_register_get_selection(vorta_get_selection_func func);
void vorta_register_select_cmd(vorta_select_func select, vorta_clear_selection_func clear);
void vorta_register_edit_cmd(vorta_edit_files_func func);

/* ---------------------------------------------------------------------------
 * A3. Text output and strings
 * ------------------------------------------------------------------------- */

int util_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int util_fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
/* Status-line text through the registered status handler. */
int util_yap_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/* The log handler (writes to the file named by the global `log`), NULL
   while no log is set. */
vorta_log_io_handler util_get_log_IO_handler(void);
/* Allocated copies the caller frees with free or vorta_free; NULL in, NULL out. */
char* util_strsav(const char* text);
/* Concatenation of three texts (NULL counts as ""). */
char* util_strsav3(const char* a, const char* b, const char* c);
/* Copy of at most `length` characters of text. */
char* util_strcsav(const char* text, int length);
/* strcmp with NULL counted as "". */
int util_strcmp(const char* a, const char* b);
void vorta_free(void* pointer);

/* ---------------------------------------------------------------------------
 * A4. Evaluation, working directory, notification hold
 * ------------------------------------------------------------------------- */

/* Evaluates the whole text once at global level, appends it to "quasmir.his"
   in the working directory and returns the Tcl code. */
int qsmrRecordAndEval(Tcl_Interp* interp, const char* text);
void notify_cwd_change_int(const char* source_file, int line);
void vorta_hold_notify_int(const char* source_file, int line);
void vorta_send_held_notify_int(const char* source_file, int line);

/* ---------------------------------------------------------------------------
 * A5. Global variables (type codes 0 String, 1 Integer, 2 Boolean, 3 Floating Point)
 * ------------------------------------------------------------------------- */

#define VORTA_GLOBAL_STRING 0
#define VORTA_GLOBAL_INTEGER 1
#define VORTA_GLOBAL_BOOLEAN 2
#define VORTA_GLOBAL_REAL 3

/* Engine-owned value text, valid until the variable changes; NULL when
   unknown or unset. */
const char* get_global_string(const char* name);
int get_global_boolean(const char* name);
void set_global_boolean(const char* name, int value);
int is_global_variable(const char* name);
/* Sets a global of any type from text (NULL text: "TRUE"); TCL_OK or TCL_ERROR. */
int set_global_unknown(int reserved, const char* name, const char* text);
/* Puts the identification of a command in the interpreter result; TCL_OK. */
int set_global_id_return(const char* command);
void Global_Var_Reset(void);
/* Generator over all global names (keys); values are NULL. */
st_generator* glob_var_init_gen(void);
/* -1 for an unknown name. */
int get_global_var_type(const char* name);
/* "" for advanced variables, NULL for an unknown name. */
const char* get_global_var_help(const char* name);
/* Allocated value text ("not set" when unset), freed with vorta_free; NULL
   for an unknown name. */
char* print_global_variable(const char* name);
void set_global_modified(const char* name, int flag);
int get_global_modified(const char* name);

#ifdef __cplusplus
}
#endif
