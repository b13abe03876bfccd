/*
 * Keeps the records of highlighted paths and hands them to C callers through plain accessor
 * functions. C++ code creates a record, sets its times and adds texts by code; the getters then
 * read them and accept a null record. Records stay in one static store until the program exits, so
 * their pointers remain valid.
 */
#include "engine/timing/hilight_path_records.h"

#include "engine/timing/highlight_path.h"

#include <deque>
#include <map>

struct hilightPathRec {
    hilightPathRec() = default;
    hilightPathRec(const hilightPathRec&) = delete;
    hilightPathRec& operator=(const hilightPathRec&) = delete;
    ~hilightPathRec() {
        // The list items point into `texts`, so only the lists themselves are destroyed here.
        // Copying is disabled because two records would destroy the same lists.
        for (const auto& [code, list] : lists)
            lsDestroy(list, nullptr);
    }

    void* object = nullptr;
    int type = HILIGHT_NET;
    double rise = 0.0;
    double fall = 0.0;
    double arrival = 0.0;
    // Texts per code; the lists and texts live as long as the record.
    std::map<int, std::deque<std::string>> texts;
    std::map<int, lsList> lists;
};

namespace zorovure::timing {

namespace {

// A deque: new records never move the ones handed out.
std::deque<hilightPathRec>& Records() {
    static std::deque<hilightPathRec> records;
    return records;
}

} // namespace

hilightPathRec* NewHilightPathRecord(void* object, int type) {
    hilightPathRec& record = Records().emplace_back();
    record.object = object;
    record.type = type;
    return &record;
}

void SetHilightPathTimes(hilightPathRec* record, double rise, double fall, double arrival) {
    if (!record)
        return;
    record->rise = rise;
    record->fall = fall;
    record->arrival = arrival;
}

void AddHilightPathDelayInfo(hilightPathRec* record, int code, const std::string& text) {
    if (!record)
        return;
    // The list keeps a bare pointer to the characters, so the string must not move; appending to a
    // deque leaves its existing elements in place.
    std::string& kept = record->texts[code].emplace_back(text);
    lsList& list = record->lists[code];
    if (!list)
        list = lsCreate();
    lsNewEnd(list, kept.data(), LS_NH);
}

} // namespace zorovure::timing

extern "C" {

void* hilightPathRec_get_object(hilightPathRec* record) {
    return record ? record->object : nullptr;
}

int hilightPathRec_get_type(hilightPathRec* record) {
    return record ? record->type : -1;
}

double hilightPathRec_get_rise_info(hilightPathRec* record) {
    return record ? record->rise : 0.0;
}

double hilightPathRec_get_fall_info(hilightPathRec* record) {
    return record ? record->fall : 0.0;
}

double hilightPathRec_get_arrival_time(hilightPathRec* record) {
    return record ? record->arrival : 0.0;
}

lsList hilightPathRec_get_delay_info(hilightPathRec* record, int code) {
    if (!record)
        return nullptr;
    // A code without texts gets an empty list that is stored in the record, so later texts join
    // the same list. The record owns it and destroys it.
    lsList& list = record->lists[code];
    if (!list)
        list = lsCreate();
    return list;
}

void* hier_inst_get_delay_info(void* inst) {
    return zorovure::timing::InstanceDelayRecord(inst);
}

} // extern "C"
