#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// "Browser View Options": one entry per tree item definition, ticked while
// items of that kind show. A page for a dialog or the Options sheet;
// clicking an entry toggles it and says what OK will do.
class TDlgBrowserFilter : public QWidget {
public:
    static const QString kTitle;

    explicit TDlgBrowserFilter(QWidget* parent = nullptr);

    // Toggles the entry of the row.
    void Toggle(int row);
    // Each entry's box into the visibility of the definition of its key.
    void Apply();
    bool IsModified() const { return m_modified; }
    QListWidget* GetList() const { return m_list; }
    QString GetInfoText() const;

private:
    QListWidget* m_list;
    QLabel* m_info;
    bool m_modified = false;
};
