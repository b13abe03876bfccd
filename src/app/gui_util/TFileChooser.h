#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QString>
#include <QStringList>

class QWidget;

// What a file dialog asks: its kind, title, the folder it opens in (a start
// folder instead of changing the current directory), the name it proposes and
// its filters in Qt's form ("Text (*.txt *.TXT)").
struct TFileRequest {
    enum class Mode { OpenOne, OpenMany, Save, Directory };
    Mode mode = Mode::OpenOne;
    QString title;
    QString directory;
    QString fileName;
    QStringList filters;
    // Appended by a save dialog to a name typed without extension.
    QString defaultSuffix;
    // The filter shown first, an index into filters.
    int selectedFilter = 0;
};

// What the user chose: the paths (none when cancelled) and the filter they
// were chosen under.
struct TFileAnswer {
    QStringList paths;
    int filter = 0;
};

// Every file dialog of the program goes through the current chooser, so a
// test can install one that records the request and answers as told.
class TFileChooser : public TInstalledService<TFileChooser> {
public:
    virtual ~TFileChooser() = default;
    virtual TFileAnswer Choose(const TFileRequest& request, QWidget* parent) = 0;

    // The chooser in use: the one last installed, else the file-dialog one.
    static TFileChooser& Current();
    // The chosen paths; empty when the user cancelled.
    static QStringList Ask(const TFileRequest& request, QWidget* parent = nullptr) {
        return Current().Choose(request, parent).paths;
    }
    // The first chosen path and its filter; no path when the user cancelled.
    static TFileAnswer AskWithFilter(const TFileRequest& request, QWidget* parent = nullptr) {
        return Current().Choose(request, parent);
    }
};

// The default: a modal QFileDialog, or for a folder the program's folder
// chooser (TSetCWD, titled "Set Working Directory:" when the request has no
// title); the save dialog asks before replacing a file, the open dialogs want
// existing files. Without a screen (a headless
// run) it answers Cancel at once.
class TFileDialogChooser : public TFileChooser {
public:
    TFileAnswer Choose(const TFileRequest& request, QWidget* parent) override;
};

// A filter list written "Text (*.A;*.B)|*.A;*.B|All Files (*.*)|*.*||" in
// Qt's form, each pattern in lower and in upper case ("*.*" is "*"), so the
// filter finds files whatever the case of their extension.
QStringList FileFiltersBothCases(const QString& filterText);
