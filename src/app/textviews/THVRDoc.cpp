/*
 * Ties a document's path, title and modified state to the text model that holds its contents.
 * Opening a file goes through InitModel first, which resets the model and sets its language and
 * read-only state before the text is read. Saving writes the model and clears its modified state
 * only after the write succeeded. DoSave adds the choice of a name around this, with g_firstSave
 * shared by all documents.
 */
#include "app/textviews/THVRDoc.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TSECEdit.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {
// TRUE until a save first asked for a name in this run.
bool g_firstSave = true;

// The wait cursor while it lives.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so a copy would restore twice for one set and remove an outer
    // cursor.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
} // namespace

THVRDoc::THVRDoc() : THVRDoc(&THVRDoc::CreateModel) {}

// The factory runs while derived parts of the owner are not yet constructed, so it must not rely
// on their members or overrides.
THVRDoc::THVRDoc(const ModelFactory& createModel) : m_model(createModel(this)) {
    m_model->SetModified(false);
}

// Defined here because deleting the model through unique_ptr needs the complete TSECEdit type.
THVRDoc::~THVRDoc() = default;

std::unique_ptr<TSECEdit> THVRDoc::CreateModel(THVRDoc* owner) {
    return std::make_unique<TSECEdit>(owner);
}

void THVRDoc::ResetFirstSave() {
    g_firstSave = true;
}

bool THVRDoc::InitModel(const QString& path, bool readOnly) {
    m_model->Reset();
    SetLanguageForPath(path);
    m_model->SetReadOnly(readOnly);
    return true;
}

void THVRDoc::SetLanguageForPath(const QString& path) {
    (void)path;
    m_model->SetLanguage(QStringLiteral("Default"));
}

THVRView* THVRDoc::GetFirstTextView() const {
    return dynamic_cast<THVRView*>(GetFirstView());
}

TController* THVRDoc::GetFirstViewController() const {
    THVRView* view = GetFirstTextView();
    return view ? view->GetController() : nullptr;
}

bool THVRDoc::IsModified() const {
    return m_model && m_model->IsModified();
}

void THVRDoc::SetModifiedFlag(bool modified) {
    TGuiDocument::SetModifiedFlag(modified);
}

bool THVRDoc::SaveModified() {
    // Hands the model's current state to the base class before it decides whether to ask.
    SetModifiedFlag(m_model->IsModified());
    return TGuiDocument::SaveModified();
}

bool THVRDoc::OnNewDocument() {
    if (m_model->IsModified() && !SaveModified())
        return false;
    if (!TGuiDocument::OnNewDocument())
        return false;
    // The path is read after the base class has run, so the language fits the path it leaves
    // behind.
    return InitModel(GetPathName(), false);
}

bool THVRDoc::OnOpenDocument(const QString& path) {
    TGuiDocument::OnOpenDocument(path);
    InitModel(path, false);
    QString error;
    if (!m_model->ReadFile(path, error)) {
        TMessageReporter::Error(QStringLiteral("Error: Could not open file \"%1\": %2").arg(path, error));
        return false;
    }
    return true;
}

bool THVRDoc::OnSaveDocument(const QString& path) {
    QString error;
    // A failed write returns before the modified state is cleared, so the edits still count as
    // unsaved.
    if (!m_model->WriteFile(path, error)) {
        TMessageReporter::Error(QStringLiteral("Error: Could not write file \"%1\": %2").arg(path, error));
        return false;
    }
    // Saving under another name can change the file type, so the language is chosen again.
    SetLanguageForPath(path);
    m_model->SetModified(false);
    return TGuiDocument::OnSaveDocument(path);
}

QString THVRDoc::ProposedName(bool replace) const {
    QString name = GetPathName();
    if (!replace || !name.isEmpty())
        return name;
    name = GetTitle();
    // The title "top level" with the default extension ".vhd" gives "top.vhd". An extension string
    // containing ";" is a list and is not appended.
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
    if (cut >= 0)
        name.truncate(cut);
    QString extension;
    if (THVRMultiDocTemplate* docTemplate = GetDocTemplate();
        docTemplate && docTemplate->GetDocString(extension, THVRMultiDocTemplate::filterExt) &&
        !extension.isEmpty() && !extension.contains(u';'))
        name += extension;
    return name;
}

// A failed write leaves the file as it was (the model replaces files whole),
// so nothing is removed after a failure.
bool THVRDoc::DoSave(const QString& path, bool replace) {
    const QString directory = QDir::currentPath();
    QString name = path;
    if (name.isEmpty() || (g_firstSave && !GetFirstPath().isEmpty() && name == GetFirstPath())) {
        // Cleared before the dialog, so cancelling also uses up the one-time question.
        g_firstSave = false;
        name = ProposedName(replace);
        TDocManager* manager = GetDocTemplate() ? GetDocTemplate()->GetDocManager() : nullptr;
        const QString title = replace ? QStringLiteral("Save As") : QStringLiteral("Save Copy As");
        if (!manager || !manager->DoPromptFileName(name, title, false, GetDocTemplate())) {
            QDir::setCurrent(directory);
            return false;
        }
    }
    bool saved = false;
    {
        const TWaitCursor wait;
        saved = OnSaveDocument(name);
    }
    // The new path is adopted only after a successful write, so a failed Save As keeps the old
    // name.
    if (saved && replace)
        SetPathName(name, true);
    QDir::setCurrent(directory);
    return saved;
}
