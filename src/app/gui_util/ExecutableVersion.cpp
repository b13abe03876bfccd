/*
 * Looks up a version field in a fixed table filled from the build's HALVARO_ macros; keys are
 * matched exactly, letter case included.
 */
#include "app/gui_util/ExecutableVersion.h"

#include "halvaro_version.h"

#include <QHash>

QString GetExecutableVersionField(const QString& key) {
    // Built on the first call and kept for later ones. QStringLiteral needs each macro to expand
    // to a string literal, so an undefined or numeric one stops the build.
    static const QHash<QString, QString> fields = {
        {QStringLiteral("CompanyName"), QStringLiteral(HALVARO_COMPANY_NAME)},
        {QStringLiteral("FileDescription"), QStringLiteral(HALVARO_EXECUTABLE_FILE_DESCRIPTION)},
        {QStringLiteral("FileVersion"), QStringLiteral(HALVARO_FILE_VERSION)},
        {QStringLiteral("InternalName"), QStringLiteral(HALVARO_EXECUTABLE_INTERNAL_NAME)},
        {QStringLiteral("LegalCopyright"), QStringLiteral(HALVARO_LEGAL_COPYRIGHT)},
        {QStringLiteral("OriginalFilename"), QStringLiteral(HALVARO_EXECUTABLE_ORIGINAL_FILENAME)},
        {QStringLiteral("ProductName"), QStringLiteral(HALVARO_PRODUCT_NAME)},
        {QStringLiteral("ProductVersion"), QStringLiteral(HALVARO_PRODUCT_VERSION)},
        {QStringLiteral("SpecialBuild"), QStringLiteral(HALVARO_SPECIAL_BUILD)},
        {QStringLiteral("Comments"), QStringLiteral(HALVARO_COMMENTS)},
    };
    return fields.value(key);
}
