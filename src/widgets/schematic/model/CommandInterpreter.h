#pragma once

#include "widgets/schematic/model/Document.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace schematic {

struct CommandResult {
    bool ok = true;
    QString answer;
    static CommandResult Ok(const QString& answer = {}) { return {true, answer}; }
    static CommandResult Fail(const QString& answer) { return {false, answer}; }
};

// What the interpreter tells the display about the model.
enum class ModelChange {
    Contents,        // objects loaded or removed, a module cleared
    Labels,          // an object's shown label changed
    CurrentModule,   // another module became current, or none
    ModuleList,      // a module was made or deleted
    Selection,       // the selection was set by a command (notify the owner)
    Highlight,       // the highlight changed; the display repaints on HighlightUpdate
    HighlightUpdate, // "highlight -update"
    Grey,            // grey mode switched
};

// The display side of the command language (show, zoom, pages, pick, ...).
// The rendering layer installs one; the interpreter forwards these commands.
class DisplayCommands {
public:
    virtual ~DisplayCommands() = default;
    virtual CommandResult RunDisplayCommand(const QStringList& words) = 0;
    virtual void ModelChanged(ModelChange change) = 0;
};

// Runs the command language on a document: modules, symbols, objects,
// selection, highlight, bindings. Display commands go to the installed
// display. Every command is written with its status and answer to the log
// file when the Logfile property names one.
class CommandInterpreter {
public:
    explicit CommandInterpreter(Document& document) : document_(document) {}

    void SetDisplay(DisplayCommands* display) { display_ = display; }

    // A whole command line; status is 1 on success, 0 on failure.
    QString Commandline(int* status, const QString& text);
    // A command given as words (unused trailing words null or empty).
    QString Command(int* status, const QStringList& words);

    CommandResult Run(const QString& text);
    CommandResult RunWords(const QStringList& words);

    static bool IsDisplayCommand(const QString& keyword);

private:
    CommandResult Dispatch(const QStringList& words);
    void Log(const QString& text, const CommandResult& result);

    CommandResult ModuleCommand(const QStringList& words);
    CommandResult ModuleNew(const QStringList& words);
    CommandResult Clear();
    CommandResult Source(const QStringList& words);
    CommandResult GreyMode(const QStringList& words);
    CommandResult Bind(const QStringList& words);

    CommandResult Load(const QStringList& words);
    CommandResult LoadSymbol(Module& module, const QStringList& words);
    CommandResult LoadPort(Module& module, const QStringList& words);
    CommandResult LoadPortBus(Module& module, const QStringList& words);
    CommandResult LoadInstance(Module& module, const QStringList& words);
    CommandResult LoadNet(Module& module, const QStringList& words);
    CommandResult LoadNetBundle(Module& module, const QStringList& words);

    CommandResult Search(const QStringList& words);
    CommandResult Attribute(const QStringList& words);
    CommandResult Unload(const QStringList& words);
    CommandResult Increment();
    CommandResult Selection(const QStringList& words);
    CommandResult Highlight(const QStringList& words);

    void Changed(ModelChange change);

    Document& document_;
    DisplayCommands* display_ = nullptr;
    int sourceDepth_ = 0;
    std::unique_ptr<QFile> log_;
};

} // namespace schematic
