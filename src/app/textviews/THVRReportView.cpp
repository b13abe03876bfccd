#include "app/textviews/THVRReportView.h"

#include "app/textviews/THVRReportDoc.h"

#include <QKeyEvent>

namespace {
constexpr int kMarkerMargin = 1;
} // namespace

THVRReportView::THVRReportView(THVRReportDoc* doc, QWidget* parent)
    : QsciScintilla(parent), m_doc(doc), m_controller(this) {
    setUtf8(true);
    setEolMode(QsciScintilla::EolUnix);
    setWrapMode(QsciScintilla::WrapNone);
    setReadOnly(true);
    setMarginWidth(0, 0);
    DefineMarkers();
    // Only text changes concern the widget; marker changes need no notice.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
    if (doc)
        m_shownGeneration = doc->GetModel()->GetGeneration();
}

void THVRReportView::DefineMarkers() {
    markerDefine(QsciScintilla::Circle, kMarkerError);
    markerDefine(QsciScintilla::Circle, kMarkerWarning);
    markerDefine(QsciScintilla::Circle, kMarkerInfo);
    markerDefine(QsciScintilla::Invisible, kMarkerCommand);
    setMarkerBackgroundColor(Qt::red, kMarkerError);
    setMarkerBackgroundColor(Qt::blue, kMarkerWarning);
    setMarkerBackgroundColor(Qt::darkGreen, kMarkerInfo);
    setMarginType(kMarkerMargin, QsciScintilla::SymbolMargin);
    setMarginWidth(kMarkerMargin, 14);
    // The command marker has no symbol; in the margin mask it stays out of the text area.
    setMarginMarkerMask(kMarkerMargin, (1 << kMarkerError) | (1 << kMarkerWarning) | (1 << kMarkerInfo) |
                                           (1 << kMarkerCommand));
}

void THVRReportView::OnUpdate() {
    if (!m_doc)
        return;
    const TSECReportEdit* model = m_doc->GetModel();
    if (m_shownGeneration != model->GetGeneration() || m_shownLines > model->GetLineCount()) {
        setReadOnly(false);
        clear();
        setReadOnly(true);
        m_shownLines = 0;
        m_shownGeneration = model->GetGeneration();
    }
    const int total = model->GetLineCount();
    if (m_shownLines == total)
        return;
    QString batch;
    for (int i = m_shownLines; i < total; ++i) {
        batch += model->GetLine(i).text;
        batch += QLatin1Char('\n');
    }
    // The view's own line 0 is the model's line 0; the text ends with an empty line.
    const int firstLine = m_shownLines;
    QByteArray bytes = batch.toUtf8();
    setReadOnly(false);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    setReadOnly(true);
    for (int i = firstLine; i < total; ++i)
        if (int mask = model->GetLine(i).markers)
            SendScintilla(SCI_MARKERADDSET, static_cast<unsigned long>(i), static_cast<long>(mask));
    m_shownLines = total;
    SendScintilla(SCI_DOCUMENTEND);
}

void THVRReportView::keyPressEvent(QKeyEvent* e) {
    // Typing changes nothing here; Escape drops the selection, copying works.
    if (e->key() == Qt::Key_Escape) {
        SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll) || e->key() == Qt::Key_Up ||
        e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown ||
        e->key() == Qt::Key_Home || e->key() == Qt::Key_End || e->key() == Qt::Key_Left ||
        e->key() == Qt::Key_Right) {
        QsciScintilla::keyPressEvent(e);
    }
}

THVRReportDoc* THVRReportView::GetDocument() const {
    return m_doc;
}
