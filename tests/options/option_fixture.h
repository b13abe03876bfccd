#pragma once

// A real interpreter with the engine installed, an option environment that
// records every command and evaluates it there, a recording message
// reporter, empty user settings and a scratch folder as working directory.

#include "app/gui_util/TRecordingMessageReporter.h"
#include "common/qt_printers.h"
#include "options/TOptionEnvironment.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <tcl.h>

class TRecordingOptionEnvironment : public TOptionEnvironment {
public:
    struct Command {
        QString text;
        bool quiet;
    };

    explicit TRecordingOptionEnvironment(Tcl_Interp* interp) : m_interp(interp) {}

    Tcl_Interp* GetInterp() override { return m_interp; }
    bool ExecuteCommand(const QString& command, bool quiet) override;
    bool ExecuteCommands(const QStringList& commands, bool quiet) override;
    void PrintLine(const QString& line) override { m_lines.append(line); }

    // The texts of the commands run so far, single and listed ones alike.
    QStringList Texts() const;
    const QList<Command>& Commands() const { return m_commands; }
    const QStringList& Lines() const { return m_lines; }
    void Clear() {
        m_commands.clear();
        m_lines.clear();
    }

private:
    Tcl_Interp* m_interp;
    QList<Command> m_commands;
    QStringList m_lines;
};

class OptionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Evaluates a script directly (not recorded); the result text.
    QString Eval(const QString& script);
    QString TclVar(const char* name) const;
    QString Scratch(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

    Tcl_Interp* m_interp = nullptr;
    std::unique_ptr<TRecordingOptionEnvironment> m_environment;
    std::unique_ptr<TRecordingMessageReporter> m_reporter;
    QString m_dir;

private:
    Tcl_Interp* m_engineInterp = nullptr;
    QString m_oldDir;
    TOptionEnvironment* m_previous = nullptr;
};
