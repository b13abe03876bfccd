/*
 * Keeps a document's text in a hidden QScintilla editor and drives it mostly by Scintilla
 * messages. The buffer holds UTF-8 throughout; m_encoding matters only where bytes enter in
 * ReadFile and leave in GetFileBytes. Scintilla refuses changes to a read-only document, so the
 * methods that replace the text do it inside Writable. The modified state is Scintilla's save
 * point: SetModified(false) sets it, and the owner hears of changes through OnModificationChanged.
 */
#include "app/textviews/TSECEdit.h"

#include "app/gui_util/ReplaceFile.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/TConfigDlg.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/TLanguageManager.h"
#include "app/textviews/TSECEditLangConfig.h"

#include <QFile>
#include <QScrollBar>
#include <Qsci/qsciscintilla.h>

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const QByteArray& bytes) {
    // Unsigned on purpose: with a signed char, bytes from 0x80 up would be negative and pass the
    // ASCII test below.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // extra is the number of continuation bytes, min the smallest code that needs that many.
        // E2 82 AC starts with code 2, becomes 0x82, then 0x20AC, which is at least 0x800 and so
        // accepted. C0 AF gives 0x2F, below 0x80, and is refused as overlong.
        int extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            // A continuation byte (80 to BF) without a lead byte, or a byte from F8 up, cannot
            // start a character.
            return false;
        }
        // The sequence is cut off by the end of the data; this has to be known before p[i] is
        // read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The upper limit matters for four-byte forms: F4 90 80 80 decodes to 0x110000, just past
        // the last code point.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

// The line end of the text's first line, else the platform's.
QsciScintilla::EolMode EolModeOf(const QByteArray& bytes) {
    const qsizetype feed = bytes.indexOf('\n');
    // The test for feed > 0 keeps the index from becoming -1 when the text starts with a line
    // feed. "a\r\nb" has its feed at 2 and a carriage return at 1, so it is Windows. A text
    // without any line end counts as Unix.
    if (feed > 0 && bytes.at(feed - 1) == '\r')
        return QsciScintilla::EolWindows;
    if (feed < 0 && bytes.contains('\r'))
        return QsciScintilla::EolMac;
    return QsciScintilla::EolUnix;
}

} // namespace

TSECEdit::TSECEdit(THVRDoc* owner) : m_owner(owner), m_editor(std::make_unique<QsciScintilla>()) {
    m_editor->setUtf8(true);
    m_editor->setEolMode(QsciScintilla::EolUnix);
    // The model needs no notice of changes beyond the saved state's, which
    // come regardless; the views styling the text cost it nothing then.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    // Nobody scrolls an editor that is never shown: its scroll bars need not
    // tell the editor's layout of every new line (a posted event each).
    m_editor->verticalScrollBar()->blockSignals(true);
    m_editor->horizontalScrollBar()->blockSignals(true);
    connect(m_editor.get(), &QsciScintilla::modificationChanged, this, &TSECEdit::OnModificationChanged);
}

TSECEdit::~TSECEdit() = default;

QsciDocument TSECEdit::GetDocument() const {
    return m_editor->document();
}

void TSECEdit::Reset() {
    // Clearing is itself an undoable edit, so the undo buffer is emptied after it, not before.
    Writable([this] { m_editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL); });
    m_editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_encoding = Encoding::Utf8;
    SetModified(false);
}

bool TSECEdit::ReadFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // The whole file is read and checked before the model is touched, so a failure leaves the text
    // and the encoding as they were. readAll can return part of the data on an error; only
    // file.error() tells that from a short file.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    // Plain ASCII and empty files count as UTF-8. A lone E9 followed by an ASCII letter is not
    // valid, so the file is taken as Latin-1 and that byte enters the buffer as C3 A9.
    m_encoding = IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Latin1;
    if (m_encoding == Encoding::Latin1)
        bytes = QString::fromLatin1(bytes).toUtf8();
    // Sets what newly typed lines will end with; the line ends already in the text are not
    // converted.
    m_editor->setEolMode(EolModeOf(bytes));
    Writable([this, &bytes] {
        m_editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        // The length is passed along, so zero bytes in the file do not cut the text short.
        m_editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                                bytes.constData());
    });
    // Without this, undo could take the user back to the text from before the load.
    m_editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    SetModified(false);
    return true;
}

// Text that Latin-1 cannot hold is written as UTF-8 from then on: nothing the
// user typed is lost.
QByteArray TSECEdit::GetFileBytes() {
    const char* text =
        reinterpret_cast<const char*>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // Scintilla's pointer is valid only until the document changes, so the bytes are copied at
    // once.
    const QByteArray bytes(text, m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    if (m_encoding == Encoding::Utf8)
        return bytes;
    const QString decoded = QString::fromUtf8(bytes);
    // A euro sign (20AC) is enough to switch the encoding. Characters beyond 16 bits are caught
    // too, as their surrogates are above FF. The switch lasts until the next ReadFile or Reset.
    for (QChar c : decoded)
        if (c.unicode() > 0xFF) {
            m_encoding = Encoding::Utf8;
            return bytes;
        }
    return decoded.toLatin1();
}

bool TSECEdit::WriteFile(const QString& path, QString& error) {
    // Leaves the modified state alone: a caller that counts this as a save has to call
    // SetModified(false) itself.
    return ReplaceFileContents(path, GetFileBytes(), error);
}

QString TSECEdit::GetText() const {
    return m_editor->text();
}

void TSECEdit::SetText(const QString& text) {
    Writable([this, &text] { m_editor->setText(text); });
}

int TSECEdit::GetLineCount() const {
    return m_editor->lines();
}

QString TSECEdit::GetLineText(int line) const {
    QString text = m_editor->text(line);
    // Both characters of a "\r\n" go, one in each round.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

bool TSECEdit::IsModified() const {
    return m_editor->SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0;
}

void TSECEdit::SetModified(bool modified) {
    // Scintilla has no message for the opposite, so TRUE only passes the actual state to the owner
    // again.
    if (!modified)
        m_editor->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    // Told directly because modificationChanged comes only when the state flips.
    if (m_owner)
        m_owner->SetModifiedFlag(IsModified());
}

void TSECEdit::OnModificationChanged(bool modified) {
    if (m_owner)
        m_owner->SetModifiedFlag(modified);
}

bool TSECEdit::IsReadOnly() const {
    return m_editor->SendScintilla(QsciScintillaBase::SCI_GETREADONLY) != 0;
}

void TSECEdit::SetReadOnly(bool readOnly) {
    // Scintilla keeps this flag in the document, so it holds for every view attached to it.
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETREADONLY, readOnly ? 1 : 0);
}

unsigned TSECEdit::GetLineMarkers(int line) const {
    return static_cast<unsigned>(m_editor->SendScintilla(QsciScintillaBase::SCI_MARKERGET, line)) &
           kAllMarkersMask;
}

void TSECEdit::AddLineMarkers(int line, unsigned mask) {
    mask &= kAllMarkersMask;
    // DotMarkerMask adds companion markers to the line. The two clearing methods compute the same
    // companions, so the three must stay in step.
    if (mask != 0 && line >= 0 && line < GetLineCount())
        m_editor->SendScintilla(QsciScintillaBase::SCI_MARKERADDSET, line,
                                static_cast<long>(mask | DotMarkerMask(mask)));
}

void TSECEdit::ClearLineMarkers(int line, unsigned mask) {
    const unsigned all = (mask & kAllMarkersMask) | DotMarkerMask(mask);
    // Scintilla deletes by marker number, not by mask, hence the loop over its 32 markers. A mask
    // of 5 removes markers 0 and 2 and their companions.
    for (int marker = 0; marker < 32; ++marker)
        if (all & (1u << marker))
            m_editor->SendScintilla(QsciScintillaBase::SCI_MARKERDELETE, line, marker);
}

void TSECEdit::ClearAllLineMarkers(unsigned mask) {
    const unsigned all = (mask & kAllMarkersMask) | DotMarkerMask(mask);
    for (int marker = 0; marker < 32; ++marker)
        if (all & (1u << marker))
            m_editor->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, marker);
}

int TSECEdit::FindNextMarkedLine(int line, unsigned mask) const {
    // The search includes the given line; to go on from a hit, pass the hit plus 1.
    return static_cast<int>(m_editor->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, line, mask));
}

QColor TSECEdit::GetMarkerColor(int marker) const {
    switch (marker) {
    case kMarkerError:
        return QColor(255, 0, 0);
    case kMarkerWarning:
        return QColor(0, 0, 255);
    case kMarkerInfo:
        return QColor(0, 128, 0);
    default:
        // An invalid colour: marker 3, the echoed command, ends here.
        return QColor();
    }
}

bool TSECEdit::SetLanguage(const QString& name) {
    // The :: is needed, as the member of the same name would otherwise hide the free function.
    TSECEditLangConfig* config = ::GetLanguageConfig(name);
    if (!config)
        return false;
    m_languageName = name;
    m_language = config;
    // Sent after both fields are set, so that receivers read the new configuration.
    emit LanguageChanged();
    return true;
}

bool TSECEdit::ConfigureLanguage(QWidget* parent) {
    if (!m_language)
        return false;
    TConfigDlg dialog(parent);
    dialog.Load(m_language);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(*m_language);
    // The same configuration object stays in use with new values, so it gives the notice itself
    // and LanguageChanged is not sent.
    m_language->NotifyChanged();
    return true;
}
