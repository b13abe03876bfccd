#pragma once

#include <QAccessible>
#include <QObject>

class QsciScintillaBase;

// Which change notices a text view takes: the text's insertions and
// deletions while an assistive technology listens, none otherwise. Those
// notices feed only the accessibility layer, and for each QScintilla counts
// the characters from the start of the document: a transcript or console
// that grows line by line would pay for its whole length on every line.
// A child of the view; follows the accessibility layer as it comes and goes.
class TTextChangeNotices : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit TTextChangeNotices(QsciScintillaBase* view);
    ~TTextChangeNotices() override;

    void accessibilityActiveChanged(bool active) override;

private:
    QsciScintillaBase* m_view;
};
