#pragma once

// The design database and design queries of the engine: what the front end
// reads of the design. Objects are opaque handles that stay valid for the
// whole process; a handle of an object that no longer exists answers NULL, 0
// or "" everywhere. Texts returned are engine-owned unless said otherwise.

#include "engine/api/zorovure.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Type codes of hier_object_type() and of the generators' child types. The
   function of the same name hides the enum's name in C++: spell the type
   hier_object_type_t (or `enum hier_object_type`). */
enum hier_object_type {
    HIER_LIBSET = 0,
    HIER_LIBRARY = 1,
    HIER_CELL = 2,
    HIER_VIEW = 3,
    HIER_INSTANCE = 4,
    HIER_NET = 5,
    HIER_PORT = 6,
    HIER_PORTINST = 7,
    HIER_ATTRIBUTE = 10,
    HIER_OBJDESC = 11,
    HIER_RELATION = 12,
    HIER_CONTAINING_RELATIONS = 13,
    HIER_WHERE_USED = 14,
    HIER_UNKNOWN = 20
};
typedef enum hier_object_type hier_object_type_t;

typedef struct hier_view_struct hier_view_struct;
typedef struct hier_att_struct hier_att_struct;
typedef struct hier_gen_struct hier_gen_struct;

/* Function cover of an instance: `words` 32-bit words per cube, `cubes`
   cubes; word 0 of a cube is unused, the literal of input i is the 2 bits at
   (2i mod 32) of word 1 + (2i div 32): 1 complemented, 2 true, 0 absent. */
typedef struct hier_sfamily {
    int words;
    int cubes;
    unsigned int* data;
} hier_sfamily;

/* Generators ------------------------------------------------------------- */
hier_gen_struct* hier_gen_create_and_init(void* object, int type, int child_type);
void hier_gen_advance(hier_gen_struct* gen);
int hier_gen_is_done(hier_gen_struct* gen);
void* hier_gen_get_current_element(hier_gen_struct* gen);
void hier_gen_destroy(hier_gen_struct* gen);

/* Root, types, names, owners ----------------------------------------------- */
void* hier_get_global_libset(void);
int hier_object_type(void* object);
/* The object's number, for tables the front end keeps per object: the objects
   of one `table` (one kind of object of one load of the design) are numbered
   0, 1, 2, ... by `index`, and no two objects share both. Answers 0 (and
   leaves both alone) for a value that is no object handle; a handle of a
   freed object keeps its numbers, which no later object is given. */
int hier_object_number(void* object, unsigned int* table, unsigned int* index);
/* How many numbers the table of the object has given: the index of each of
   its live objects is below. 0 for a freed table or a value that is no
   object handle. */
unsigned int hier_object_table_size(void* object);
const char* hier_libset_get_name(void* libset);
const char* hier_library_get_name(void* library);
const char* hier_cell_get_name(void* cell);
const char* hier_view_get_name(void* view);
const char* hier_inst_get_name(void* inst);
const char* hier_net_get_name(void* net);
const char* hier_port_get_name(void* port);
void* hier_library_get_owner(void* library);
void* hier_cell_get_owner(void* cell);
void* hier_view_get_owner(void* view);
void* hier_inst_get_owner(void* inst);
void* hier_net_get_owner(void* net);
void* hier_port_get_owner(void* port);
void* hier_portinst_get_port(void* pin);
void* hier_portinst_get_owner(void* pin);
void* hier_portinst_get_net(void* pin);
void* hier_inst_get_defining_view(void* inst);
void* hier_port_get_net(void* port);
int hier_port_get_direction(void* port);
void* hier_net_get_driving_inst(void* net);

/* Relations (buses) and their descriptors ------------------------------------ */
const char* hier_bus_get_name(void* bus);
int hier_bus_get_left_index(void* bus);
int hier_bus_get_right_index(void* bus);
int hier_bus_get_increment(void* bus);
int hier_bus_get_element_type(void* bus);
int hier_relation_is_a_bus(void* relation);
void* hier_objdesc_get_object(void* desc);

/* Look-ups by name ----------------------------------------------------------- */
void* hier_libset_find_library_by_name(void* libset, const char* name);
void* hier_library_find_cell_by_name(void* library, const char* name);
void* hier_cell_find_view_by_name(void* cell, const char* name);
void* hier_view_find_inst_by_name(void* view, const char* name);
void* hier_view_find_net_by_name(void* view, const char* name);
void* hier_view_find_port_by_name(void* view, const char* name);
void* hier_view_find_inst_by_name_case_insensitive(void* view, const char* name);
void* hier_view_find_port_by_name_case_insensitive(void* view, const char* name);
void* hier_inst_find_portinst_by_name(void* inst, const char* name);
void* hier_cell_get_first_view(void* cell);

/* Counts ------------------------------------------------------------------- */
int hier_cell_num_of_views(void* cell);
int hier_view_num_of_insts(void* view);
int hier_view_num_of_nets(void* view);
int hier_view_num_of_ports(void* view);
int hier_inst_num_of_portinsts(void* inst);
int hier_net_num_of_ports(void* net);
int hier_net_num_of_portinsts(void* net);
int hier_object_num_of_atts(void* object);
int hier_object_num_of_relations(void* object);
int hier_object_num_of_containing_relations(void* object);
int hier_relation_num_of_objects(void* relation);

/* Attributes --------------------------------------------------------------- */
void* hier_object_find_att_by_name(void* object, const char* name);
const char* hier_att_get_name(void* att);
const char* hier_att_get_value(void* att);
/* A free attribute, not yet on any object (constraint records attach it). */
hier_att_struct* hier_att_create(const char* name);
void hier_att_set_value(hier_att_struct* att, const char* value);

/* Library and view tests ------------------------------------------------------ */
int hier_library_is_technology_library(void* library);
int hier_view_is_prim(void* view);
int hier_view_is_tech_cell(void* view);
int hier_view_is_black_box(void* view);
int hier_view_is_unmapped(void* view);
int hier_view_is_user_view(void* view);
int hier_view_is_noopt(void* view);
int hier_view_is_dont_touch(void* view);
/* flag 1: input buffer, 0: output buffer. */
int hier_view_is_io_buffer(void* view, int flag);
int hier_inst_is_noopt(void* inst);
int hier_inst_is_dont_touch(void* inst);
int hutil_view_is_flip_flop(void* view);
int hutil_view_is_latch(void* view);
int hier_view_get_fcn(void* view);
/* Operator text of an operator view ("" for none). */
const char* operator_function(void* view);
int type_of_operator(const char* text);
void* hier_view_get_gate(void* view);
int gate_has_a_bdbuf(void* gate);
void* hier_view_find_RTL_version(void* view);
int hier_view_find_RTL_version_only(void* view);
int hier_view_find_non_RTL_version_only(void* view);

/* Technology libraries ------------------------------------------------------- */
/* Append the cells of a technology library that are input, output, clock or
   bidirectional buffers (pads and global buffers) to an engine array of
   pointers; `flags` is not used. */
void library_get_input_buffers(void* library, array_t* cells, int flags);
void library_get_output_buffers(void* library, array_t* cells);
void library_get_clk_buffers(void* library, array_t* cells);
void library_get_bidir_buffers(void* library, array_t* cells);
/* Non-zero when the cell (or its view) buffers a signal inside the chip (a
   global buffer) rather than a device pin. */
int is_cell_buf_sig(void* cell);
/* The library that holds a technology library's delay data: the library
   itself; NULL for any other object. */
void* hier_library_get_elss_library(void* library);
/* Wire-load tables of that library: an st table keyed by the table name, the
   value being its number of fanout entries; engine-owned, valid until the
   library is unloaded. NULL when there are none. */
st_table* delay_get_wire_tables(void* library);

/* Renames in place (no notification: the front end sends its own). 0 when the
   name was taken, 1 on success. */
int hier_library_set_name(void* library, const char* name);
int hier_cell_set_name(void* cell, const char* name);
int hier_inst_set_name(void* inst, const char* name);

/* Function covers ---------------------------------------------------------- */
hier_sfamily* hier_inst_get_sfamily(void* inst);
int is_apex_lcell(void* inst);
hier_sfamily* apex_get_sum_eqn(void* inst);
hier_sfamily* apex_get_carry_eqn(void* inst);

/* Place of reference: source files and lines of objects and back. Tables are
   st tables of the caller; 0 on success. File tables: key = file name text
   (engine-owned), value = line number. Object tables: key = object, value =
   its type code. */
int hier_PoR_object_get_files(int kind, void* object, st_table* table);
/* `related` is either an engine array of objects or a view handle: the
   objects within that array / that view made by the same source lines. */
int hier_PoR_object_get_objects(int kind, void* object, void* related, st_table* table);
int hier_PoR_file_get_objects(const char* path, int line, void* unused, st_table* table);

/* Design queries ------------------------------------------------------------- */
void* app_get_present_design(int unused);
int app_get_present_design_type(void);

/* One result of find_objects. */
typedef struct app_path_obj_type_pair {
    void* object;
    int type;
} app_path_obj_type_pair;

/* pairs: an ls list of app_path_obj_type_pair*; scopes: per result an ls list
   of the enclosing instances (innermost first). 0 on success. */
int find_objects(lsList* pairs, lsList* scopes, const char* text, void* scope, int scope_type, int libs,
                 int cells, int views, int insts, int pins, int ports, int nets, int through_hierarchy,
                 int show_scope, int case_sensitive, int regex, int whole_word);
/* Full name of an object under its scope list; allocated, free with vorta_free. */
char* app_make_object_name_with_scope(void* object, int type, lsList scope, int with_separator);
void app_destroy_path_obj_type_pair_list(lsList pairs);

#ifdef __cplusplus
}

/* Role of a port in the symbol of a primitive with that function code:
   4 top, 5 bottom, 7 clock; MUX 3 select, 0 data, 1 second data, 9 output;
   tristate 0 data, 2 enable, 9 output. valid is 0 when the role is unknown. */
int GetPortType(int& valid, int function_code, const char* port_name);
#endif
