#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QString>
#include <QStringList>

class QWidget;

// Every file dialog of the program goes through the current prompt, so a test
// can install one that answers as told instead of showing a modal dialog.
class TFilePrompt : public TInstalledService<TFilePrompt> {
public:
    // One dialog: its title, its filters ("Name (*.a *.b)"), the one shown
    // first, and the file name proposed; on OK the chosen file and filter.
    struct Request {
        QString title;
        QStringList filters;
        int selectedFilter = 0;
        QString name;
        bool open = true;
    };

    virtual ~TFilePrompt() = default;

    // TRUE when the user confirmed; request.name and request.selectedFilter
    // then hold the choice.
    virtual bool Prompt(QWidget* parent, Request& request) = 0;

    // The prompt in use: the one last installed, else the file dialog.
    static TFilePrompt& Current();
};

// The default: a modal QFileDialog.
class TFileDialogPrompt : public TFilePrompt {
public:
    bool Prompt(QWidget* parent, Request& request) override;
};
