/*
 * Picks the record type that fits a design content and asks the owning port or pin for its
 * direction, turning a missing owner or a failed query into kUnknownDirection.
 */
#include "constraints/api/TCnsPortInfo.h"

#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"

int TCnsPortInfo::GetDirection() const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetOwner());
    int direction = kUnknownDirection;
    // The call's result is tested too, so whatever a failed query leaves in direction is not
    // passed on.
    return port != nullptr && port->GetDirection(direction) ? direction : kUnknownDirection;
}

int TCnsPinInfo::GetDirection() const {
    const auto* pin = dynamic_cast<const TDalContentPin*>(GetOwner());
    int direction = kUnknownDirection;
    return pin != nullptr && pin->GetDirection(direction) ? direction : kUnknownDirection;
}

std::unique_ptr<TCnsPortInfo> CreatePortInfo(TDalContentBase* content, const QString& key) {
    if (content == nullptr)
        return nullptr;
    if (content->IsPort())
        return std::make_unique<TCnsPortInfo>(content, key);
    if (content->IsPin())
        return std::make_unique<TCnsPinInfo>(content, key);
    return nullptr;
}
