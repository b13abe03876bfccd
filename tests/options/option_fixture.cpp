/*
 * Runs each test against a fresh interpreter with the engine set up in it, and leaves the process
 * as it was found. Setup swaps in its own folder, settings, interpreter, option environment and
 * reporter; teardown undoes this in roughly the reverse order.
 */
#include "option_fixture.h"

#include "app/registry/AppProfile.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"
#include "engine/core/engine_interp.h"

#include <QDir>

bool TRecordingOptionEnvironment::ExecuteCommand(const QString& command, bool quiet) {
    // Recorded before it is evaluated, so a command that fails is listed too.
    m_commands.append({command, quiet});
    return Tcl_EvalEx(m_interp, command.toUtf8().constData(), -1, TCL_EVAL_GLOBAL) == TCL_OK;
}

bool TRecordingOptionEnvironment::ExecuteCommands(const QStringList& commands, bool quiet) {
    // Stops at the first failure; the commands after it are neither run nor recorded.
    for (const QString& command : commands)
        if (!ExecuteCommand(command, quiet))
            return false;
    return true;
}

QStringList TRecordingOptionEnvironment::Texts() const {
    QStringList texts;
    for (const Command& command : m_commands)
        texts.append(command.text);
    return texts;
}

void OptionTest::SetUp() {
    m_oldDir = QDir::currentPath();
    m_dir = QString::fromStdString(halvaro_test::MakeScratchDir("options"));
    QDir::setCurrent(m_dir);
    ClearProfile();
    Global_Var_Reset();
    // Remembered before the new interpreter is initialised, so that teardown can hand it back to
    // the engine.
    m_engineInterp = zorovure::Interp();
    m_interp = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_AppInit(m_interp), TCL_OK) << Tcl_GetStringResult(m_interp);
    m_environment = std::make_unique<TRecordingOptionEnvironment>(m_interp);
    m_previous = TOptionEnvironment::Install(m_environment.get());
    m_reporter = std::make_unique<TRecordingMessageReporter>();
}

void OptionTest::TearDown() {
    m_reporter.reset();
    // The previous environment is put back before the recording one is destroyed, as Install was
    // given a plain pointer to it.
    TOptionEnvironment::Install(m_previous);
    m_environment.reset();
    Cleanup(nullptr, m_interp, 0, nullptr);
    Tcl_DeleteInterp(m_interp);
    // The engine serves the interpreter it served before (a program's frame
    // in the same test run), which sees the values reset.
    zorovure::SetInterp(m_engineInterp);
    Global_Var_Reset();
    ClearProfile();
    QDir::setCurrent(m_oldDir);
}

QString OptionTest::Eval(const QString& script) {
    Tcl_EvalEx(m_interp, script.toUtf8().constData(), -1, TCL_EVAL_GLOBAL);
    return QString::fromUtf8(Tcl_GetStringResult(m_interp));
}

QString OptionTest::TclVar(const char* name) const {
    const char* value = Tcl_GetVar(m_interp, name, TCL_GLOBAL_ONLY);
    // Tells a missing variable apart from one that holds an empty text.
    return value ? QString::fromUtf8(value) : QStringLiteral("<unset>");
}
