/*
 * Gives database tests a record of what the engine prints, which notifications it sends and how
 * often it calls the update handler. SetUp registers free functions for this; they write to
 * file-level variables, since the callbacks get no pointer to the fixture, and the accessors of
 * DbFixture read those back. The other helpers find lines in fixture files and walk the design
 * database by name or by child type.
 */
#include "db_fixture.h"

#include "engine/db/hier_children.h"

#include <cstdarg>
#include <cstdlib>
#include <fstream>

namespace engine_test {

namespace {

std::vector<std::string> g_lines;
// Holds text whose newline has not come yet; it is not part of the transcript until then.
std::string g_partial;
std::vector<NotifyRecord> g_notifications;
std::function<void()> g_update;
int g_updateCalls = 0;

void Append(const char* text) {
    g_partial += text;
    // One text may hold several lines or a part of one. "ab\ncd" adds the line "ab" and keeps
    // "cd"; a later "e\n" completes it to "cde".
    for (size_t nl; (nl = g_partial.find('\n')) != std::string::npos;) {
        g_lines.push_back(g_partial.substr(0, nl));
        g_partial.erase(0, nl + 1);
    }
}

int RecordOutput(FILE*, int character, const char* text, const char* format, va_list args) {
    if (character) {
        const char one[2] = {static_cast<char>(character), 0};
        Append(one);
    } else if (text) {
        Append(text);
    } else if (format) {
        char buffer[8192];
        va_list copy;
        // Formatting uses up an argument list, so it works on a copy and leaves the caller's list
        // as it was. Text beyond 8191 characters is cut.
        va_copy(copy, args);
        vsnprintf(buffer, sizeof buffer, format, copy);
        va_end(copy);
        Append(buffer);
    }
    // Reports the text as taken, so it does not go to the default stream as well.
    return 1;
}

void RecordNotify(vorta_notify_event event, void* object, int type, int subcode) {
    g_notifications.push_back({event, object, type, subcode});
}

int Update() {
    ++g_updateCalls;
    // Calling an empty std::function would throw, and no action is set unless a test asks for one.
    if (g_update)
        g_update();
    return 0;
}

} // namespace

// Keeps the name as a pointer, so the string must outlive the object, as a literal does. The old
// value is copied before setenv, which may invalidate what getenv returned.
ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_)
        old_ = old;
    setenv(name, value, 1);
}

ScopedEnv::~ScopedEnv() {
    // `had_` tells a variable that was set to an empty text from one that was not set at all,
    // which has to be removed again.
    if (had_)
        setenv(name_, old_.c_str(), 1);
    else
        unsetenv(name_);
}

void DbFixture::SetUp() {
    // The base comes first because Eval below needs its interpreter.
    EngineFixture::SetUp();
    g_lines.clear();
    g_partial.clear();
    g_notifications.clear();
    g_update = nullptr;
    g_updateCalls = 0;
    util_set_IO_handler(RecordOutput);
    vorta_register_notify(RecordNotify);
    vorta_util_register_update_handler(Update);
    ASSERT_EQ(Eval("clean_all"), TCL_OK) << Result();
    // Drops the notifications caused by clean_all, so a test sees just its own. Transcript lines
    // and update calls from that command stay.
    g_notifications.clear();
}

void DbFixture::TearDown() {
    vorta_unregister_notify(RecordNotify);
    // The action may refer to local variables of the test body, which are gone by now, so it is
    // dropped before the base shuts down.
    g_update = nullptr;
    EngineFixture::TearDown();
}

std::string DbFixture::FixturePath(const std::string& name) {
    return std::string(HALVARO_TEST_DATA_DIR) + "/db/fixtures/" + name;
}

// Counts from 1 and returns -1 if no line holds the text or the file cannot be read.
int DbFixture::LineOf(const std::string& name, const std::string& text) {
    std::ifstream in(FixturePath(name));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (line.find(text) != std::string::npos)
            return number;
    return -1;
}

const std::vector<std::string>& DbFixture::Transcript() const {
    return g_lines;
}
void DbFixture::ClearTranscript() {
    // An unfinished line stays in `g_partial` and appears whole once its newline arrives.
    g_lines.clear();
}

// Looks at finished lines one by one, so a text that spans two lines is not found.
bool DbFixture::TranscriptHas(const std::string& text) const {
    for (const auto& line : g_lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

const std::vector<NotifyRecord>& DbFixture::Notifications() const {
    return g_notifications;
}
void DbFixture::ClearNotifications() {
    g_notifications.clear();
}
void DbFixture::OnUpdate(std::function<void()> action) {
    g_update = std::move(action);
}
int DbFixture::UpdateCalls() const {
    return g_updateCalls;
}

std::vector<void*> DbFixture::Children(void* object, int type, int child) {
    return zorovure::db::HierChildren(object, type, child);
}

// Picks the getter by object type. A port instance is named after its port, a relation through the
// bus getter, and a type not listed gives an empty name.
std::string DbFixture::Name(void* object) {
    switch (hier_object_type(object)) {
    case HIER_LIBRARY:
        return hier_library_get_name(object);
    case HIER_CELL:
        return hier_cell_get_name(object);
    case HIER_VIEW:
        return hier_view_get_name(object);
    case HIER_INSTANCE:
        return hier_inst_get_name(object);
    case HIER_NET:
        return hier_net_get_name(object);
    case HIER_PORT:
        return hier_port_get_name(object);
    case HIER_PORTINST:
        return hier_port_get_name(hier_portinst_get_port(object));
    case HIER_RELATION:
        return hier_bus_get_name(object);
    case HIER_ATTRIBUTE:
        return hier_att_get_name(object);
    default:
        return "";
    }
}

std::vector<std::string> DbFixture::ChildNames(void* object, int type, int child) {
    std::vector<std::string> names;
    for (void* item : Children(object, type, child))
        names.push_back(Name(item));
    return names;
}

// Descends from the global library set by name: "work", "gates", "rtl" leads to the library, its
// cell and then the view.
void* DbFixture::View(const std::string& library, const std::string& cell, const std::string& view) {
    void* lib = hier_libset_find_library_by_name(hier_get_global_libset(), library.c_str());
    void* c = hier_library_find_cell_by_name(lib, cell.c_str());
    return hier_cell_find_view_by_name(c, view.c_str());
}

} // namespace engine_test
