#pragma once

#include <QWidget>

// A page of a settings sheet with OK, Cancel and Apply: it keeps a modified
// mark that enables the sheet's Apply, reads its controls on OK, commits on
// Apply and undoes what it did at once on Cancel.
class TPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit TPropertyPage(const QString& title, QWidget* parent = nullptr);

    const QString& GetTitle() const { return m_title; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);

    // OK: the controls into the page's data.
    virtual void OnOK() {}
    // Apply: the page's changes take effect; FALSE keeps the page modified.
    virtual bool OnApply() { return true; }
    // Cancel: what the page changed outside itself is put back.
    virtual void OnCancel() {}

signals:
    void modifiedChanged(bool modified);

private:
    QString m_title;
    bool m_modified = false;
};
