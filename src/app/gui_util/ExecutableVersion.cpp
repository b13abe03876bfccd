#include "app/gui_util/ExecutableVersion.h"

#include "halvaro_version.h"

QString GetExecutableVersionField(const QString& key) {
    if (key == QLatin1String("FileVersion"))
        return QStringLiteral(HALVARO_FILE_VERSION);
    if (key == QLatin1String("ProductVersion"))
        return QStringLiteral(HALVARO_PRODUCT_VERSION);
    if (key == QLatin1String("SpecialBuild"))
        return QStringLiteral(HALVARO_SPECIAL_BUILD);
    if (key == QLatin1String("Comments"))
        return QStringLiteral(HALVARO_COMMENTS);
    return QString();
}
