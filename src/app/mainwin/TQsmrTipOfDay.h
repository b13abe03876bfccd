#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// "Tip of the Day": one tip at a time from the tip file, the next one on
// request, and whether the tips show when the program starts.
class TQsmrTipOfDay : public QDialog {
public:
    // The tips, the one to show first (any number: counted round the list)
    // and whether tips show at start-up.
    TQsmrTipOfDay(const QStringList& tips, int current, bool showAtStartup, QWidget* parent = nullptr);

    // The tips of a tip file: one tip a line, blank lines left out; empty
    // when the file cannot be read.
    static QStringList ReadTips(const QString& path);

    int GetCurrentTip() const { return m_current; }
    bool GetShowAtStartup() const;
    QLabel* GetTipControl() const { return m_tip; }
    QPushButton* GetNextButton() const { return m_next; }
    QCheckBox* GetStartupControl() const { return m_startup; }

    void ShowNextTip();

private:
    void ShowTip(int index);

    QStringList m_tips;
    int m_current = 0;
    QLabel* m_tip;
    QCheckBox* m_startup;
    QPushButton* m_next;
};
