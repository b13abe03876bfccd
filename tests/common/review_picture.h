#pragma once

#include <QString>

class QWidget;

namespace halvaro_test {

// A review picture: the widget as it stands, kept as <build>/review/<name>.png
// for a look by eye. It compares nothing and fails no test; a picture that
// must stay as it is is a golden image instead. TRUE when written.
bool SaveReviewPicture(QWidget& widget, const QString& name);

} // namespace halvaro_test
