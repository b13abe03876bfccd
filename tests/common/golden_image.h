#pragma once

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace halvaro_test {

// A picture test: the image matches the golden PNG when both have one size
// and at most maxShare of the pixels differ by more than channelTolerance in
// any colour channel (a caret or a shifted antialiased edge may differ). On a
// mismatch the image is written beside the build as <golden name>.actual.png
// for review. With HALVARO_UPDATE_GOLDEN=1 in the environment the image
// becomes the golden instead: run that after a wanted change and look at it.
::testing::AssertionResult MatchesGoldenImage(const QImage& image, const QString& goldenPath,
                                              int channelTolerance = 48, double maxShare = 0.0025);

} // namespace halvaro_test
