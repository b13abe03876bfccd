/*
 * Ties a design content to the document that shows it, through one record owned by the tool. Show
 * leaves the window to the factory, and once SetDocument has filled in the document, selection
 * messages and the modified state go through to it. Without a document the tool ignores selections
 * and counts as unmodified.
 */
#include "app/toolframe/TDalGuiTool.h"

#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TGuiDocument.h"

#include <QApplication>

TDalGuiTool::TDalGuiTool(TDalContentBase* content, const QString& kind)
    : TDalToolBase(content, kind),
      m_record(std::make_unique<TDalToolRecord>(TDalToolRecord{this, nullptr, content})) {
    if (kind.isEmpty()) {
        SetKind(QStringLiteral("gui_tool"));
    }
}

TDalGuiTool::~TDalGuiTool() {
    // A document still attached would otherwise keep a pointer to the deleted tool.
    if (m_record->document != nullptr) {
        m_record->document->SetTool(nullptr);
    }
}

QString TDalGuiTool::GetPath() const {
    const TDalContentBase* content = m_record->content;
    return content != nullptr && content->IsValid() ? content->GetPath() : QString();
}

bool TDalGuiTool::Show(bool show, int a, int b) {
    if (!show) {
        return true;
    }
    TDalFactory* factory = GetFactory();
    if (factory == nullptr) {
        QApplication::beep();
        return false;
    }
    return factory->ShowTool(this, a, b) != nullptr;
}

int TDalGuiTool::HandleMessage(TDalMessage& message) {
    const int kind = message.GetKind();
    if (kind != DalMsgSelect && kind != DalMsgClearSelection) {
        return TDalToolBase::HandleMessage(message);
    }
    // The message belongs to the caller, so GetHandledMessage answers it just while the document
    // selects.
    m_handledMessage = &message;
    if (TGuiDocument* document = m_record->document) {
        document->SelectObjects(message.GetObjects(), static_cast<int>(message.GetPayload(0)), false);
    }
    m_handledMessage = nullptr;
    return TDalMessage::NotHandled;
}

bool TDalGuiTool::IsModified() const {
    return m_record->document != nullptr && m_record->document->IsModified();
}

int TDalGuiTool::SendSelection(const TDalContentArray<>& objects) {
    // Only the sender's name is set, not its tool, so the broadcast skips the whole chain
    // registered under that name.
    TDalMessage message(GetName(), DalMsgSelect);
    message.SetObjects(objects);
    return message.PostTo(QStringLiteral("*"));
}

TDalToolRecord* TDalGuiTool::SetDocument(TGuiDocument* document) {
    m_record->document = document;
    return m_record.get();
}
