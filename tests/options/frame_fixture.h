#pragma once

#include "app/gui_util/TRecordingMessageReporter.h"
#include "common/qt_printers.h"
#include "options/TMainWinOptionEnvironment.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class THVRMainWin;
class TOptions;

// The program's environment, with every command it runs recorded.
class TRecordingMainWinEnvironment : public TMainWinOptionEnvironment {
public:
    bool ExecuteCommand(const QString& command, bool quiet) override;
    bool ExecuteCommands(const QStringList& commands, bool quiet) override;
    // The commands run so far that name the text.
    QStringList Naming(const QString& text) const;
    QStringList commands;
};

// Halvaro as the program starts it: the application object, its frame with
// the option aggregate, the user settings in the scratch settings home (empty
// at the start of each test), a scratch working directory.
class FrameStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A start of the application; the frame.
    THVRMainWin* Start();
    // A start with these words after the program name; FALSE when the
    // program ended during it, with the status StartupExitCode.
    bool StartWith(const QStringList& arguments);
    int StartupExitCode();
    // The user closes the frame and leaves without saving a project.
    void Close();
    TOptions& Options();
    QString Eval(const QString& script);
    // The text of an entry as the settings file on disk holds it.
    static QString StoredValue(const QString& section, const QString& key);

    std::unique_ptr<TRecordingMessageReporter> reporter;
};
