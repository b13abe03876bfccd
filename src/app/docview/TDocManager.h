#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDocument;
class THVRMultiDocTemplate;

// The application's document templates and the operations over all of them:
// opening a file in the template whose extensions fit it best, asking every
// document to save, and the file-name prompt.
class TDocManager {
public:
    // Asks for a file name (in and out); TRUE when the user confirmed. The
    // template is NULL when every template's filter is to be offered.
    using PromptFileName = std::function<bool(QString& name, const QString& title, bool open,
                                              THVRMultiDocTemplate* docTemplate)>;

    TDocManager();
    ~TDocManager();
    TDocManager(const TDocManager&) = delete;
    TDocManager& operator=(const TDocManager&) = delete;

    // Takes the template; templates keep their order of registration.
    THVRMultiDocTemplate* AddDocTemplate(std::unique_ptr<THVRMultiDocTemplate> docTemplate);
    QList<THVRMultiDocTemplate*> GetTemplates() const;
    THVRMultiDocTemplate* FindTemplate(int resourceId) const;
    QList<TDocument*> GetDocuments() const;

    // The absolute path is matched against every template: a document already
    // open for it is activated and returned; else the best template opens it.
    TDocument* OpenDocumentFile(const QString& path);
    // Each modified document asks to be saved; FALSE when one was cancelled.
    bool SaveAllModified();
    // Closes every document without asking.
    void CloseAllDocuments();

    bool DoPromptFileName(QString& name, const QString& title, bool open, THVRMultiDocTemplate* docTemplate);
    // The prompt in use; without one every prompt is refused.
    void SetPromptFileName(PromptFileName prompt) { m_prompt = std::move(prompt); }

private:
    std::vector<std::unique_ptr<THVRMultiDocTemplate>> m_templates;
    PromptFileName m_prompt;
};
