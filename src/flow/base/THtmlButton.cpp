/*
 * Shows a page as a button, with a logo image or the page's text, and opens it on a click. Each
 * setter ends in ApplyBitmap, which hides the button while there is no page, loads the image and
 * lets FitToLogo size and place the button before the icon is set. A path given while the page is
 * empty is not stored, so SetPage comes before SetBitmap. Sibling and corner count only in the
 * step that moves the button, so they are set before the logo.
 */
#include "flow/base/THtmlButton.h"

#include "app/gui_util/TMessageReporter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace {

// Sizes this close to the logo's stay as they are.
constexpr int kKeepSize = 3;
// Sizes this close only change size; farther ones move too.
constexpr int kResizeOnly = 10;

// Both sides have to be within the slack, bounds included: for a logo of 100x40, a button of
// 103x38 keeps its size, one of 108x40 is only resized and one of 120x40 goes on to the placing
// step.
bool IsWithin(const QSize& a, const QSize& b, int slack) {
    return qAbs(a.width() - b.width()) <= slack && qAbs(a.height() - b.height()) <= slack;
}

} // namespace

THtmlButton::THtmlButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] { OpenPage(); });
}

void THtmlButton::SetPage(const QString& page) {
    m_page = page;
    setToolTip(page);
    Refresh();
}

bool THtmlButton::SetBitmap(const QString& path) {
    return ApplyBitmap(path, false);
}

void THtmlButton::SetSibling(QWidget* sibling) {
    m_sibling = sibling;
    Refresh();
}

void THtmlButton::SetCorner(int corner) {
    m_corner = corner;
    Refresh();
}

bool THtmlButton::Refresh() {
    return ApplyBitmap(m_bitmapPath, true);
}

bool THtmlButton::ApplyBitmap(const QString& path, bool force) {
    if (m_page.isEmpty()) {
        setVisible(false);
        return true;
    }
    setVisible(true);
    // Refresh passes the stored path itself, so without force a text button would keep its old
    // caption after a page change.
    if (path == m_bitmapPath && !force)
        return true;
    m_bitmapPath = path;
    if (path.isEmpty()) {
        ShowText();
        return true;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (path != m_failedPath)
            TMessageReporter::Information(QStringLiteral("Error trying to load Bitmap: ") + path +
                                              QLatin1Char('\n') + reader.errorString(),
                                          this);
        m_failedPath = path;
        ShowText();
        return true;
    }
    // After a good load, the same path is reported again if it fails later.
    m_failedPath.clear();
    if (!FitToLogo(image.size())) {
        ShowText();
        return true;
    }
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(image.size());
    setIcon(QPixmap::fromImage(image));
    return true;
}

void THtmlButton::ShowText() {
    // HasLogo looks at the icon, so an old logo has to be removed here.
    setIcon(QIcon());
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setText(m_page);
}

// A button near the logo's size keeps its place; one farther off takes the
// sibling's place, or keeps its corner.
bool THtmlButton::FitToLogo(const QSize& logo) {
    if (logo.isEmpty())
        return false;
    const QSize current = size();
    if (IsWithin(current, logo, kKeepSize))
        return true;
    if (IsWithin(current, logo, kResizeOnly)) {
        resize(logo);
        return true;
    }
    QRect rect = geometry();
    if (m_sibling) {
        // The position is in the sibling's parent coordinates, so both widgets need the same
        // parent.
        rect = QRect(m_sibling->pos(), logo);
        m_sibling->hide();
    } else {
        // setSize keeps the top left corner, so the other corners are read first. At x 100 with
        // width 80 the right edge is 179; a logo 120 wide then starts at 60.
        const QPoint right = rect.topRight();
        const QPoint bottom = rect.bottomLeft();
        const QPoint both = rect.bottomRight();
        rect.setSize(logo);
        if (m_corner == kTopRight)
            rect.moveTopRight(right);
        else if (m_corner == kBottomLeft)
            rect.moveBottomLeft(bottom);
        else if (m_corner == kBottomRight)
            rect.moveBottomRight(both);
    }
    setGeometry(rect);
    return true;
}

QUrl THtmlButton::GetOpenableUrl(const QString& page) {
    const QString text = page.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    // Any other scheme is refused; a plain path must name an HTML file.
    QString path = text;
    if (scheme == QLatin1String("file"))
        path = url.toLocalFile();
    else if (!scheme.isEmpty())
        return {};
    const QFileInfo file(path);
    // The suffix is what follows the last dot, so a.html.exe counts as exe and is refused; isFile
    // also turns away folders and missing files.
    const QString suffix = file.suffix().toLower();
    if ((suffix != QLatin1String("htm") && suffix != QLatin1String("html")) || !file.isFile())
        return {};
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

bool THtmlButton::OpenPage() {
    const QUrl url = GetOpenableUrl(m_page);
    if (url.isEmpty()) {
        if (!m_page.isEmpty())
            TMessageReporter::Warning(
                QStringLiteral("Only web pages and local HTML files are opened: ") + m_page, this);
        return false;
    }
    return QDesktopServices::openUrl(url);
}
