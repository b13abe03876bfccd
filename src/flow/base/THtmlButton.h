#pragma once

#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QUrl>

// The vendor link button of the technology and place-and-route pages: the
// technology's logo fitted to the button, or the page text where there is no
// logo; a click opens the page. The button shows only while it has a page.
class THtmlButton : public QToolButton {
    Q_OBJECT
public:
    // Where the button stays when a logo resizes it without a sibling.
    enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

    explicit THtmlButton(QWidget* parent = nullptr);

    void SetPage(const QString& page);
    // FALSE when the window is gone; a logo that does not load falls back
    // to the text form and is reported once.
    bool SetBitmap(const QString& path);
    // A control whose place a resized button takes (hiding it).
    void SetSibling(QWidget* sibling);
    void SetCorner(int corner);
    // Applies the current logo again.
    bool Refresh();

    const QString& GetPage() const { return m_page; }
    const QString& GetBitmapPath() const { return m_bitmapPath; }
    bool HasLogo() const { return !icon().isNull(); }

    // The address a page opens as: web addresses (http, https) and local
    // .htm or .html files only; an empty URL for anything else, which may
    // run a program when handed to the desktop.
    static QUrl GetOpenableUrl(const QString& page);
    // Opens the page when it is openable; FALSE otherwise.
    bool OpenPage();

private:
    bool ApplyBitmap(const QString& path, bool force);
    void ShowText();
    bool FitToLogo(const QSize& logo);

    QString m_bitmapPath;
    QString m_page;
    // The logo last reported as failing, so a refresh does not repeat it.
    QString m_failedPath;
    QPointer<QWidget> m_sibling;
    int m_corner = kTopLeft;
};
