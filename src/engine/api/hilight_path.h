#pragma once

// Highlight paths: the timing paths that report_delay finds, as records the
// front end converts into design contents and whose delay lines it shows.
// Records live for the whole process, so a content that holds one can still
// read it after later reports. Without timing data every answer is NULL, 0
// or an empty list.

#include "engine/api/zorovure.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct hilightPathRec hilightPathRec;

/* Record types of hilightPathRec_get_type. */
enum hilight_path_rec_type {
    HILIGHT_PORT = 0,
    HILIGHT_NET = 1,
    HILIGHT_PIN = 2,
    HILIGHT_LEAVE_HIERARCHY = 3,
    /* The object is the pin whose instance the path enters. */
    HILIGHT_ENTER_HIERARCHY = 4
};

void* hilightPathRec_get_object(hilightPathRec* record);
/* One of hilight_path_rec_type; -1 for a NULL record. */
int hilightPathRec_get_type(hilightPathRec* record);
/* Rise and fall delays in engine units (the front end scales by 1e-6). */
double hilightPathRec_get_rise_info(hilightPathRec* record);
double hilightPathRec_get_fall_info(hilightPathRec* record);
double hilightPathRec_get_arrival_time(hilightPathRec* record);
/* Delay texts of the record as an instance (4), net (5) or port (6): an ls
   list of engine-owned texts, each may hold the two characters backslash-n
   as line breaks. Never NULL for a record; NULL for a NULL record. */
lsList hilightPathRec_get_delay_info(hilightPathRec* record, int code);
/* The record of an instance on the current highlight path; NULL when it is
   not on it. */
void* hier_inst_get_delay_info(void* inst);

#ifdef __cplusplus
}
#endif
