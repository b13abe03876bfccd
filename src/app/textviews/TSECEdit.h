#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <Qsci/qscidocument.h>
#include <memory>

class QWidget;
class QsciScintilla;
class THVRDoc;
class TSECEditLangConfig;

// The text model of a text document: a QScintilla document that every view
// of the document displays, with the per-line markers (0 error, 1 warning,
// 2 information, 3 echoed command), the modified and read-only flags and the
// language configuration that colours it. The model edits its document
// through an editor of its own that is never shown, so it works before and
// without views. Files are read as UTF-8 when they are valid UTF-8, else as
// Latin-1, and written back in the encoding they were read in.
class TSECEdit : public QObject {
    Q_OBJECT
public:
    enum class Encoding { Utf8, Latin1 };

    explicit TSECEdit(THVRDoc* owner = nullptr);
    ~TSECEdit() override;
    TSECEdit(const TSECEdit&) = delete;
    TSECEdit& operator=(const TSECEdit&) = delete;

    THVRDoc* GetOwner() const { return m_owner; }
    // The document the views attach to.
    QsciDocument GetDocument() const;

    // An empty text, not modified, nothing to undo.
    void Reset();
    bool ReadFile(const QString& path, QString& error);
    // Replaces the file whole, or leaves the old one as it was.
    bool WriteFile(const QString& path, QString& error);
    // What WriteFile writes, in the model's encoding.
    virtual QByteArray GetFileBytes();
    Encoding GetEncoding() const { return m_encoding; }

    QString GetText() const;
    void SetText(const QString& text);
    int GetLineCount() const;
    // A line's text without its line end; lines count from 0.
    QString GetLineText(int line) const;

    bool IsModified() const;
    // FALSE makes the current text the saved one; the owner hears of it.
    void SetModified(bool modified);
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);

    // Markers as a bit set of their numbers.
    unsigned GetLineMarkers(int line) const;
    void AddLineMarkers(int line, unsigned mask);
    void ClearLineMarkers(int line, unsigned mask);
    // Clears the markers on every line, the last one included.
    void ClearAllLineMarkers(unsigned mask);
    // The first line from line on that carries a marker of the mask, -1 when none.
    int FindNextMarkedLine(int line, unsigned mask) const;
    // Fill of the dot of marker 0 (red), 1 (blue) or 2 (dark green).
    QColor GetMarkerColor(int marker) const;

    // Makes the named configuration the model's; FALSE (nothing changes)
    // when the name was never registered.
    bool SetLanguage(const QString& name);
    const QString& GetLanguageName() const { return m_languageName; }
    TSECEditLangConfig* GetLanguageConfig() const { return m_language; }
    // The font and colour dialog on the configuration; TRUE when left with
    // OK (the configuration then holds the new values).
    bool ConfigureLanguage(QWidget* parent);

signals:
    // The model now uses another configuration.
    void LanguageChanged();

protected:
    // The editor that edits the document; never shown.
    QsciScintilla& Editor() const { return *m_editor; }
    // Runs the change with the document writable, then restores the flag.
    template <class Change> void Writable(Change change);

private:
    void OnModificationChanged(bool modified);

    THVRDoc* m_owner;
    std::unique_ptr<QsciScintilla> m_editor;
    Encoding m_encoding = Encoding::Utf8;
    QString m_languageName;
    TSECEditLangConfig* m_language = nullptr;
};

template <class Change> void TSECEdit::Writable(Change change) {
    const bool readOnly = IsReadOnly();
    SetReadOnly(false);
    change();
    SetReadOnly(readOnly);
}
