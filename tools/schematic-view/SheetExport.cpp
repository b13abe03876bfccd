/*
 * Writes one page of the shown schematic to a file in the format its suffix asks for. The page
 * number picks a sheet, whose frame joined with its content sets the size, and the scene's Print
 * then draws it on an SVG, a PDF or an image. The scale counts only for images.
 */
#include "SheetExport.h"

#include "widgets/schematic/scene/SchematicScene.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// Two pixels a unit reads well; a large page is shrunk to fit a screen or a
// printed sheet at print resolution.
constexpr double kReadableScale = 2.0;
constexpr double kLongestSide = 4000.0;

// A longest side of 1000 units keeps scale 2; one of 5000 gives 4000 / 5000 = 0.8. An empty frame
// must not reach the division.
double ReadableScale(QSize frame) {
    const int longest = qMax(frame.width(), frame.height());
    return longest <= 0 ? kReadableScale : qMin(kReadableScale, kLongestSide / longest);
}

} // namespace

bool ExportPage(const schematic::SchematicScene& scene, int page, const QString& path, double scale,
                QString& error) {
    const schematic::Drawing* drawing = scene.CurrentDrawing();
    if (!drawing) {
        error = QStringLiteral("nothing is shown");
        return false;
    }
    // Pages count from 1, and anything lower means the current one. With 3 pages, number 4 is the
    // unsplit drawing if there is one.
    const int index = page < 1 ? scene.CurrentPage() : page;
    const schematic::Sheet* sheet = index >= 1 && index <= drawing->pages.size() ? &drawing->pages[index - 1]
                                    : index == drawing->pages.size() + 1 && drawing->hasUnsplit
                                        ? &drawing->unsplit
                                        : nullptr;
    if (!sheet) {
        error = QStringLiteral("no page %1").arg(index);
        return false;
    }
    const QRect frame = sheet->frame.united(sheet->content);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(frame.size());
        svg.setViewBox(QRect(QPoint(0, 0), frame.size()));
        svg.setTitle(scene.PageTitle());
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), frame.size()), Qt::white);
        return scene.Print(painter, QRect(QPoint(0, 0), frame.size()), index);
    }
    if (suffix == QLatin1String("pdf")) {
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        // A hundred units make an inch, so 850 by 1100 units become 8.5 by 11 inches.
        pdf.setPageSize(QPageSize(QSizeF(frame.width() / 100.0, frame.height() / 100.0), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        return scene.Print(painter, QRect(QPoint(0, 0), QSize(pdf.width(), pdf.height())), index);
    }
    if (scale <= 0)
        scale = ReadableScale(frame.size());
    const QSize size(qMax(1, qRound(frame.width() * scale)), qMax(1, qRound(frame.height() * scale)));
    // Widened before multiplying: 50000 by 50000 would overflow an int.
    if (static_cast<qint64>(size.width()) * size.height() > 400LL * 1000 * 1000) {
        error = QStringLiteral("picture too large; use a smaller scale");
        return false;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!scene.Print(painter, QRect(QPoint(0, 0), size), index)) {
        error = QStringLiteral("nothing to draw");
        return false;
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    if (!image.save(path)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
