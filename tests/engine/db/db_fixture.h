#pragma once

// The engine in a plain interpreter, with the transcript and the design
// notifications recorded, and helpers to walk the design database.

#include "engine/api/hier.h"
#include "engine/core/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine_test {

struct NotifyRecord {
    int event;
    void* object;
    int type;
    int subcode;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class DbFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string FixturePath(const std::string& name);
    // Line number (from 1) of the first line of a fixture holding `text`.
    static int LineOf(const std::string& name, const std::string& text);
    // The transcript lines printed so far.
    const std::vector<std::string>& Transcript() const;
    void ClearTranscript();
    bool TranscriptHas(const std::string& text) const;
    const std::vector<NotifyRecord>& Notifications() const;
    void ClearNotifications();
    // Called from the update handler while the engine works.
    void OnUpdate(std::function<void()> action);
    int UpdateCalls() const;

    static std::vector<void*> Children(void* object, int type, int child);
    static std::vector<std::string> ChildNames(void* object, int type, int child);
    static void* View(const std::string& library, const std::string& cell, const std::string& view);
    static std::string Name(void* object);
};

} // namespace engine_test
