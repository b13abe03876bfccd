/*
 * Grabs the widget's present look into a PNG, making the target folder first because saving a
 * pixmap creates no folders.
 */
#include "common/review_picture.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace halvaro_test {

bool SaveReviewPicture(QWidget& widget, const QString& name) {
    const QDir folder(QStringLiteral(HALVARO_BINARY_DIR "/review"));
    return folder.mkpath(QStringLiteral(".")) &&
           widget.grab().save(folder.filePath(name + QStringLiteral(".png")));
}

} // namespace halvaro_test
