/*
 * A tool is addressed by the text GetName builds from kind and path, while the name field is what
 * it signs its own messages with and answers to who-are-you messages. SelectNames sends to every
 * tool through "*", and ReceiveMessage sends to this one through its full name. Tools of one name
 * hang together in a doubly linked chain that AppendToChain and UnlinkFromChain edit. The
 * constructors leave the path empty, so a full name is complete only after SetPathText.
 */
#include "app/toolframe/TDalToolBase.h"

#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"

#include <algorithm>

TDalToolBase::TDalToolBase(const TDalContentBase* content, const QString& kind)
    : m_name(content != nullptr ? content->GetName() : QString()), m_kind(kind) {}

TDalToolBase::TDalToolBase(const QString& name, const QString& kind) : m_name(name), m_kind(kind) {}

QString TDalToolBase::GetName() const {
    return m_kind + QStringLiteral("::") + GetPath();
}

int TDalToolBase::SelectNames(const QStringList& names) {
    TDalMessage message(m_name, DalMsgSelect);
    message.SetNames(names);
    return message.SendTo(QStringLiteral("*"));
}

int TDalToolBase::SelectName(const QString& name) {
    return SelectNames(QStringList{name});
}

bool TDalToolBase::Show(bool show, int a, int b) {
    (void)show;
    (void)a;
    (void)b;
    return false;
}

TDalFactory* TDalToolBase::GetFactory() const {
    TDalManager* manager = GetDalManager();
    return manager != nullptr ? manager->FindFactory(m_kind) : nullptr;
}

// Walks from this tool to the end, so it may be called on any member of the chain.
bool TDalToolBase::AppendToChain(TDalToolBase* tool) {
    TDalToolBase* last = this;
    while (last->m_next != nullptr) {
        last = last->m_next;
    }
    last->m_next = tool;
    tool->m_prev = last;
    return true;
}

TDalToolBase* TDalToolBase::UnlinkFromChain() {
    if (m_prev != nullptr) {
        m_prev->m_next = m_next;
    }
    if (m_next != nullptr) {
        m_next->m_prev = m_prev;
    }
    return m_next;
}

int TDalToolBase::HandleMessage(TDalMessage& message) {
    m_currentMessage = &message;
    if (message.GetKind() == DalMsgWhoAreYou || message.GetKind() == DalMsgWhoAreYou2) {
        message.SetText(m_name);
        m_currentMessage = nullptr;
        return TDalMessage::NotHandled;
    }
    return TDalMessage::Handled;
}

int TDalToolBase::ReceiveMessage(TDalMessage& message) {
    return message.SendTo(GetName());
}

void TDalToolBase::SetPathText(const QString& text) {
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        m_path = text;
        m_name = text.mid(slash + 1);
        return;
    }
    m_name = text;
    // Replaces the last component: path "/work/top" with text "sub" gives directory "/work" and
    // path "/work/sub". Without a slash lastIndexOf gives -1, which max turns into 0, so the
    // directory is empty and the text alone becomes the path.
    const QString directory =
        m_path.left(std::max(0, static_cast<int>(m_path.lastIndexOf(QLatin1Char('/')))));
    m_path = directory.isEmpty() ? text : directory + QLatin1Char('/') + text;
}
