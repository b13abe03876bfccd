/*
 * Shows the document's text in an editor and sends each change of the text back to the document,
 * except while the text is being loaded.
 */
#include "app/textviews/TPlainTextView.h"

#include "app/textviews/TPlainTextDoc.h"

TPlainTextView::TPlainTextView(QWidget* parent) : TWidgetView<QsciScintilla>(parent) {
    setUtf8(true);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("00000"));
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (TPlainTextDoc* doc = GetDocument(); doc != nullptr && !m_loading)
            doc->SetText(text());
    });
}

TPlainTextDoc* TPlainTextView::GetDocument() const {
    return dynamic_cast<TPlainTextDoc*>(TView::GetDocument());
}

void TPlainTextView::OnInitialUpdate() {
    TPlainTextDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    m_loading = true;
    setText(doc->GetText());
    m_loading = false;
    setReadOnly(doc->IsReadOnly());
}

void TPlainTextView::SelectLine(int line) {
    if (line < 1 || line > lines())
        return;
    setSelection(line - 1, 0, line, 0);
    ensureLineVisible(line - 1);
}
