#include "app/toolframe/TDalContentBase.h"

QString TDalContentBase::GetToolPath(const QString& kind) const {
    if (kind.isEmpty()) {
        return GetDesignPath();
    }
    return kind + QStringLiteral("::") + GetDesignPath();
}

int TDalContentBase::Compare(const TDalContentBase& other, bool byName) const {
    if (this == &other) {
        return 0;
    }
    if (byName) {
        return GetName().compare(other.GetName());
    }
    return GetDesignPath().compare(other.GetDesignPath());
}
