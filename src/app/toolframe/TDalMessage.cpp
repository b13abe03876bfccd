/*
 * Copies messages and hands them to the running registry, which decides on delivery. Send and Post
 * check for a registry first and then for a destination, so a message without destinations still
 * answers 1 when no registry runs.
 */
#include "app/toolframe/TDalMessage.h"

#include "app/toolframe/TDalManager.h"

TDalMessage::TDalMessage(const QString& senderName, int kind) : m_senderName(senderName), m_kind(kind) {}

TDalMessage::TDalMessage(const TDalMessage& other)
    : m_senderName(other.m_senderName), m_destinations(other.m_destinations), m_text(other.m_text),
      m_kind(other.m_kind), m_toFactories(other.m_toFactories), m_senderTool(other.m_senderTool),
      m_receiver(other.m_receiver), m_forced(other.m_forced) {
    for (int i = 0; i < 3; ++i) {
        m_payload[i] = other.m_payload[i];
    }
    SetObjects(other.m_objects);
    SetNames(other.m_names);
}

bool TDalMessage::HasDestinationPrefixOf(const QString& text) const {
    for (const QString& destination : m_destinations) {
        // The destination is the prefix: "Browser" matches "Browser::/work/top", but not the
        // reverse.
        if (text.startsWith(destination)) {
            return true;
        }
    }
    return false;
}

void TDalMessage::SetNames(const QStringList& names) {
    m_names.clear();
    for (const QString& name : names) {
        if (!name.isEmpty()) {
            m_names.append(name);
        }
    }
}

int TDalMessage::Send() {
    TDalManager* manager = GetDalManager();
    if (manager == nullptr) {
        return Handled;
    }
    if (m_destinations.isEmpty()) {
        return NoDestination;
    }
    return manager->SendDalMessage(*this);
}

int TDalMessage::SendTo(const QString& name) {
    if (GetDalManager() == nullptr) {
        return Handled;
    }
    // Destinations add up, so a second SendTo on the same message reaches the earlier name again.
    AddDestination(name);
    return Send();
}

int TDalMessage::Post() {
    TDalManager* manager = GetDalManager();
    if (manager == nullptr) {
        return Handled;
    }
    if (m_destinations.isEmpty()) {
        return NoDestination;
    }
    return manager->PostDalMessage(*this);
}

int TDalMessage::PostTo(const QString& name) {
    // Unlike in SendTo, the destination is added even when no registry runs.
    AddDestination(name);
    return Post();
}
