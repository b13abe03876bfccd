/*
 * Tells when the engine may be read and turns object paths into names for Tcl commands. The
 * separator is read from the engine on every call, so a changed setting applies at once.
 */
#include "app/toolframe/DalContentNames.h"

#include "app/gui_util/TclValueText.h"
#include "app/toolframe/TDalManager.h"
#include "engine/api/zorovure.h"

bool IsDesignBusy() {
    const TDalManager* manager = GetDalManager();
    return manager == nullptr || manager->IsLocked();
}

QString GetEngineGlobalText(const char* name) {
    return QString::fromUtf8(get_global_string(name));
}

QString MakeDesignName(const QString& path) {
    const QString separatorText = GetEngineGlobalText("list_design_object_separator");
    const QChar separator = separatorText.isEmpty() ? QLatin1Char('/') : separatorText.front();
    QString name = path;
    if (name.endsWith(QLatin1Char('/'))) {
        name.chop(1);
    }
    name.replace(QLatin1Char('/'), separator);
    if (name.startsWith(separator)) {
        name.remove(0, 1);
    }
    const qsizetype next = name.indexOf(separator);
    // The name keeps its leading separator. A path of one part, such as /sx0, has no separator
    // left here and gives an empty name.
    return next < 0 ? QString() : name.mid(next);
}

QString DesignNameWord(const QString& designName) {
    return TclMergedList({designName});
}
