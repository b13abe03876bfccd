#pragma once

#include "app/gui_util/TPropertyPage.h"
#include "flow/base/TOptionBindings.h"
#include "options/TSessionOptions.h"
#include "options/TWindowOptions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Session Settings": the user's start-up and session preferences (System
// and WindowState groups, edited as the page's own copies) and the install
// root QUASMIR. A new install root takes effect at once, and the editor
// language files are read again from it; Cancel puts back the root of the
// last commit.
class TSession : public TPropertyPage {
    Q_OBJECT
public:
    enum ControlId {
        kWizardMode = 1127,
        kSaveWin = 1128,
        kSaveCwd = 1129,
        kAutoloadStats = 1131,
        kAutoloadProject = 1132,
        kSounds = 1062,
        kExtendedHelp = 1509,
    };
    static const QString kTitle;

    explicit TSession(QWidget* parent = nullptr);

    // Copies the System and WindowState groups of the sheet's options.
    void SetOptions(const TSessionOptions& session, const TWindowOptions& window);
    // save: the controls into the page's groups and the install root; else back.
    void UpdateData(bool save);
    // The System group into the user settings, both groups into the main
    // frame's options, the page-help setting to the flow bar.
    void Commit();
    bool OnApply() override;
    void OnCancel() override;

    void OnBrowseRoot();
    void OnAutoRoot();

    QCheckBox* GetCheck(ControlId id) const;
    QLineEdit* GetRootEdit() const { return m_rootEdit; }
    QToolButton* GetBrowseButton() const { return m_browse; }
    QPushButton* GetAutoButton() const { return m_auto; }
    const TSessionOptions& GetSessionOptions() const { return m_session; }

private:
    QCheckBox* AddCheck(int id, const QString& text, TIntOption* option);
    void OnRootEdited();
    void StoreRoot(const QString& root);

    TSessionOptions m_session;
    TWindowOptions m_window;
    TOptionBindings m_bindings;
    QList<QPair<int, QCheckBox*>> m_checks;
    QLineEdit* m_rootEdit = nullptr;
    QToolButton* m_browse = nullptr;
    QPushButton* m_auto = nullptr;
    // The install root as it was at the last commit, for Cancel.
    QString m_committedRoot;
};
