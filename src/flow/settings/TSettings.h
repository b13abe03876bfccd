#pragma once

#include "app/docview/TDocument.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class TBrowserFilterPage;
class TOptions;
class TPNRPaths;
class TPropertyPage;
class TSchematicSettingsPage;
class TSession;

// The "Options" sheet of the main frame: session settings, browser view
// filters, place-and-route paths and the schematic viewer's pages, over a
// copy of the frame's options. OK commits the copy's session, window,
// place-and-route and schematic settings into the frame's options; Apply
// commits the active page at once; Cancel leaves them as they were.
class TSettings : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;

    // The active document (may be NULL) is the one the frame showed when the
    // sheet opened.
    TSettings(QWidget* parent, TDocument* activeDocument);
    ~TSettings() override;

    // The copy the sheet edits (not owned).
    void SetOptions(TOptions* options);
    // After OK: the session page, the paths page, then the schematic settings.
    void ApplyOptions();
    // Apply: the active page's changes take effect now.
    void OnApply();

    TDocument* GetActiveDocument() const { return m_activeDocument; }
    QTabWidget* GetTabs() const { return m_tabs; }
    QPushButton* GetApplyButton() const;
    QDialogButtonBox* GetButtons() const { return m_buttons; }
    TSession* GetSessionPage() const { return m_session; }
    TBrowserFilterPage* GetBrowserFilterPage() const { return m_filter; }
    TPNRPaths* GetPathsPage() const { return m_paths; }
    const QList<TSchematicSettingsPage*>& GetSchematicPages() const { return m_schematicPages; }

    // OK: every page reads its controls first.
    void accept() override;
    // Cancel: every page undoes what it changed outside the sheet.
    void reject() override;

private:
    void AddPage(TPropertyPage* page, const QString& title);
    void AddSchematicPages();
    QList<TPropertyPage*> Pages() const;
    void UpdateApplyButton();
    // The schematic settings of the copy into the frame's options.
    void CommitSchematicSettings();

    TOptions* m_options = nullptr;
    QPointer<TDocument> m_activeDocument;
    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    TSession* m_session;
    TBrowserFilterPage* m_filter;
    TPNRPaths* m_paths;
    QList<TSchematicSettingsPage*> m_schematicPages;
};
