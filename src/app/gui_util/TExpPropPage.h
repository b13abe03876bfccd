#pragma once

#include <QWidget>

class TExpPropSheet;

// A page of a property sheet or wizard that can carry a help text for the
// sheet's header.
class TExpPropPage : public QWidget {
    Q_OBJECT
public:
    explicit TExpPropPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // The help text shown above the page; empty when it has none.
    virtual QString GetHelpText() const { return {}; }
    // The page became the current one: it gives the sheet its help text.
    virtual bool OnSetActive();
    // The page is about to be left; FALSE keeps it.
    virtual bool OnKillActive() { return true; }
    // Finish was pressed on this page of a wizard; FALSE keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }

    void SetSheet(TExpPropSheet* sheet) { m_sheet = sheet; }
    TExpPropSheet* GetSheet() const { return m_sheet; }

private:
    TExpPropSheet* m_sheet = nullptr;
};
