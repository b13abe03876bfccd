#pragma once

#include "options/TBOOLOption.h"
#include "options/TOptionBaseClass.h"

class QWidget;

// Section "WindowState": "SaveWin", the placements of the main window and the
// transcript frame with the transcript's split, and a project's open documents.
class TWindowOptions : public TOptionBaseClass {
public:
    TWindowOptions();
    TWindowOptions(const TWindowOptions& other);
    TWindowOptions& operator=(const TWindowOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool flag) override;
    bool LoadGlobal(const QString& file) override;
    void SaveGlobal(bool reset, const QString& file) override;
    bool LoadProject(const QString& file) override;
    void SaveProject(bool reset, const QString& file) override;

    bool LoadWindowPlacement(QWidget* window, const QString& file, const QString& section, const QString& key,
                             bool allowMinimized);
    void SaveWindowPlacement(QWidget* window, const QString& file, const QString& section, const QString& key,
                             bool allowMinimized);
    bool LoadCommandLinePercentage(const QString& file);
    void SaveCommandLinePercentage(const QString& file);
    bool RestoreOpenDocuments(const QString& file);
    void SaveOpenDocuments(const QString& file);

    bool IsSaveWin() const { return m_saveWin.GetBool(); }

    TBOOLOption m_saveWin;
};

// The ten fields "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" of a window placement: flags,
// show command (1 normal, 2 minimized, 3 maximized), minimized and maximized
// positions, normal rectangle.
QString GetWindowPlacementText(QWidget* window, bool allowMinimized);
bool ApplyWindowPlacementText(QWidget* window, const QString& text, bool allowMinimized);
