#pragma once

// A plain interpreter with the engine installed, every global at its default
// and no front-end callbacks; the working directory is a fresh scratch folder.

#include "engine/api/zorovure.h"

#include <gtest/gtest.h>
#include <string>
#include <tcl.h>

namespace engine_test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Evaluates like the front end does; returns the code, result in Result().
    int Eval(const std::string& script);
    std::string Result() const { return Tcl_GetStringResult(interp_); }
    std::string TclVar(const char* name) const;

    Tcl_Interp* interp_ = nullptr;
    std::string work_dir_;

private:
    std::string old_dir_;
};

// Forgets every callback the front end could have registered.
void DetachCallbacks();

} // namespace engine_test
