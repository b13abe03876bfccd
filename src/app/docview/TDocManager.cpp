/*
 * Owns the document templates and spreads application-wide requests over them. Opening a file asks
 * the templates how well they match, then either activates the document already open for that path
 * or lets the best template create one. Saving and closing work on a list gathered from the
 * templates, which keep the actual record of open documents.
 */
#include "app/docview/TDocManager.h"

#include "app/docview/TDocument.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/TMessageReporter.h"

#include <QDir>
#include <QFileInfo>

TDocManager::TDocManager() = default;

TDocManager::~TDocManager() {
    // Later templates first, as they were added.
    while (!m_templates.empty()) {
        m_templates.pop_back();
    }
}

THVRMultiDocTemplate* TDocManager::AddDocTemplate(std::unique_ptr<THVRMultiDocTemplate> docTemplate) {
    // The back pointer lets a document reach the file-name prompt through its template, so it is
    // set before the template is stored.
    docTemplate->SetDocManager(this);
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

QList<THVRMultiDocTemplate*> TDocManager::GetTemplates() const {
    QList<THVRMultiDocTemplate*> templates;
    for (const auto& docTemplate : m_templates) {
        templates.append(docTemplate.get());
    }
    return templates;
}

THVRMultiDocTemplate* TDocManager::FindTemplate(int resourceId) const {
    for (const auto& docTemplate : m_templates) {
        if (docTemplate->GetResourceId() == resourceId) {
            return docTemplate.get();
        }
    }
    return nullptr;
}

QList<TDocument*> TDocManager::GetDocuments() const {
    QList<TDocument*> documents;
    for (const auto& docTemplate : m_templates) {
        documents.append(docTemplate->GetDocuments());
    }
    return documents;
}

TDocument* TDocManager::OpenDocumentFile(const QString& path) {
    // Templates compare path names as plain text, so the path is normalized first:
    // "/p/a/../top.vhd" becomes "/p/top.vhd" and finds the document opened under that name.
    const QString fullPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    THVRMultiDocTemplate* best = nullptr;
    THVRMultiDocTemplate::Confidence bestMatch = THVRMultiDocTemplate::noAttempt;
    TDocument* openDocument = nullptr;
    for (const auto& docTemplate : m_templates) {
        TDocument* document = nullptr;
        const THVRMultiDocTemplate::Confidence match = docTemplate->MatchDocType(fullPath, document);
        // Strictly greater, so among equally good matches the template registered first wins.
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate.get();
            openDocument = document;
        }
        if (match == THVRMultiDocTemplate::yesAlreadyOpen) {
            break;
        }
    }
    if (openDocument != nullptr) {
        const QList<TMdiChildFrame*> frames = openDocument->GetFrames();
        if (!frames.isEmpty()) {
            frames.first()->ActivateFrame();
        }
        return openDocument;
    }
    if (best == nullptr) {
        TMessageReporter::Error(QStringLiteral("Failed to open document."));
        return nullptr;
    }
    return best->OpenDocumentFile(fullPath, true);
}

bool TDocManager::SaveAllModified() {
    for (TDocument* document : GetDocuments()) {
        // Stops at the first refusal; documents already saved by then stay saved.
        if (!document->SaveModified()) {
            return false;
        }
    }
    return true;
}

void TDocManager::CloseAllDocuments() {
    // GetDocuments builds a new list, so the loop is not disturbed when a closing document takes
    // itself out of its template's list.
    for (TDocument* document : GetDocuments()) {
        document->OnCloseDocument();
    }
}

bool TDocManager::DoPromptFileName(QString& name, const QString& title, bool open,
                                   THVRMultiDocTemplate* docTemplate) {
    // An empty prompt function counts as a refusal, which makes a save without a path fail instead
    // of calling nothing.
    return m_prompt && m_prompt(name, title, open, docTemplate);
}
