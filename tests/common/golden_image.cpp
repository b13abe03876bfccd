/*
 * Compares a rendered image with a stored one and tells the test how they differ. Both are brought
 * to one pixel format, then checked for presence, size and share of differing pixels, in that
 * order, as each step relies on the one before. Each failed comparison first saves the actual
 * image and names its path in the message.
 */
#include "common/golden_image.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace halvaro_test {

namespace {

// The limit itself still passes: with tolerance 48 a channel difference of 48 is equal and 49
// differs. Alpha is not compared.
bool PixelsDiffer(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
           std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

QString SaveForReview(const QImage& image, const QString& goldenPath) {
    // Only the last suffix is replaced: "wave.dark.png" gives "wave.dark.actual.png". The golden's
    // folder is dropped, so goldens need distinct base names to keep separate results.
    const QString path =
        QDir(QStringLiteral(HALVARO_BINARY_DIR))
            .filePath(QFileInfo(goldenPath).completeBaseName() + QStringLiteral(".actual.png"));
    image.save(path);
    return path;
}

} // namespace

::testing::AssertionResult MatchesGoldenImage(const QImage& image, const QString& goldenPath,
                                              int channelTolerance, double maxShare) {
    // RGB32 stores each pixel as one QRgb, which the scan line casts below depend on.
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariable("HALVARO_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(goldenPath).path());
        if (!actual.save(goldenPath))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath.toStdString();
        return ::testing::AssertionSuccess() << "golden written";
    }
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    // A file that is absent or cannot be read loads as a null image, and converting that keeps it
    // null.
    if (golden.isNull())
        return ::testing::AssertionFailure() << "no golden image " << goldenPath.toStdString()
                                             << " (HALVARO_UPDATE_GOLDEN=1 writes it); this one is "
                                             << SaveForReview(actual, goldenPath).toStdString();
    // The loop reads golden rows with the actual image's bounds, so unequal sizes must end here.
    // This also rules out a zero pixel count in the division below.
    if (golden.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", golden " << golden.width() << "x"
               << golden.height() << "; see " << SaveForReview(actual, goldenPath).toStdString();
    qsizetype differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* goldenRow = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            differing += PixelsDiffer(row[x], goldenRow[x], channelTolerance) ? 1 : 0;
    }
    // With 100 x 100 pixels and a maxShare of 0.0025, 25 differing pixels pass and 26 fail.
    const double share =
        static_cast<double>(differing) / (static_cast<double>(actual.width()) * actual.height());
    if (share > maxShare)
        return ::testing::AssertionFailure()
               << differing << " pixels (" << share * 100 << " %) differ from " << goldenPath.toStdString()
               << "; see " << SaveForReview(actual, goldenPath).toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace halvaro_test
