#pragma once

#include "app/docview/TDocument.h"

#include <QString>

// The generic text document: a file's whole text, read and written as UTF-8.
// The templates for sources, scripts, reports and logs use it until the
// language-aware text documents exist.
class TPlainTextDoc : public TDocument {
public:
    explicit TPlainTextDoc(bool readOnly = false) : m_readOnly(readOnly) {}

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    const QString& GetText() const { return m_text; }
    // The view's edits; the document counts as modified.
    void SetText(const QString& text);
    bool IsReadOnly() const { return m_readOnly; }

private:
    QString m_text;
    bool m_readOnly;
};
