#pragma once

#include "app/docview/TView.h"

#include <Qsci/qsciscintilla.h>

class TPlainTextDoc;

// The generic text view of a TPlainTextDoc: the text with line numbers,
// read-only when the document is. Edits go back to the document.
class TPlainTextView : public TWidgetView<QsciScintilla> {
    Q_OBJECT
public:
    explicit TPlainTextView(QWidget* parent = nullptr);

    TPlainTextDoc* GetDocument() const;
    void OnInitialUpdate() override;
    // Selects the whole line (counted from 1) and shows it.
    void SelectLine(int line);

private:
    bool m_loading = false;
};
