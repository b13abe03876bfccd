#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// Help > About: the product title and one read-only text with the engine's
// versions, the install root, where it is kept, and the version tables of
// the engine library and the executable.
class THVRAbout : public QDialog {
public:
    explicit THVRAbout(QWidget* parent = nullptr);

    // The text as it was built, its lines ended with "\r\n".
    const QString& GetText() const { return m_text; }
    QPlainTextEdit* GetTextControl() const { return m_textControl; }
    QLabel* GetTitleControl() const { return m_title; }

private:
    QLabel* m_title;
    QPlainTextEdit* m_textControl;
    QString m_text;
};
