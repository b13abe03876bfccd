#include "app/mainwin/FrameIcons.h"

#include "app/mainwin/FrameCommands.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <optional>

namespace {

// The theme's icon or the bundled picture, as the frame shows it.
QIcon ResolveFrameIcon(const QString& themeName, const QString& picture) {
    const QIcon bundled = picture.isEmpty() ? QIcon() : QIcon(BundledIconPath(picture));
    return themeName.isEmpty() ? bundled : QIcon::fromTheme(themeName, bundled);
}

// Looking an icon up in the theme and reading its SVG is most of what making
// the frame's commands costs; a run that never shows a button (a script
// without a screen) should not pay for it. The icon is found when it is
// first drawn or asked about, then every call goes to it.
class TFrameIconEngine : public QIconEngine {
public:
    TFrameIconEngine(const QString& themeName, const QString& picture)
        : m_themeName(themeName), m_picture(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Resolved().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Resolved().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Resolved().pixmap(size / scale, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        Resolved().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Resolved().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Resolved().availableSizes(mode, state);
    }
    // A bundled picture is never null, whichever of the two is shown: no
    // lookup is needed to say so (a tool bar asks while it is laid out).
    bool isNull() override {
        if (!m_icon && !m_picture.isEmpty() && QFile::exists(BundledIconPath(m_picture)))
            return false;
        return Resolved().isNull();
    }
    QString iconName() override { return Resolved().name(); }
    QString key() const override { return QStringLiteral("TFrameIconEngine"); }
    QIconEngine* clone() const override { return new TFrameIconEngine(*this); }

private:
    QIcon& Resolved() {
        if (!m_icon)
            m_icon = ResolveFrameIcon(m_themeName, m_picture);
        return *m_icon;
    }

    QString m_themeName;
    QString m_picture;
    std::optional<QIcon> m_icon;
};

} // namespace

QString BundledIconPath(const QString& picture) {
    return QStringLiteral(":/toolbar/%1.svg").arg(picture);
}

QIcon MakeFrameIcon(const QString& themeName, const QString& picture) {
    if (themeName.isEmpty() && picture.isEmpty())
        return QIcon();
    return QIcon(new TFrameIconEngine(themeName, picture));
}

QIcon FrameCommandIcon(int id) {
    const TFrameCommand* command = FindFrameCommand(id);
    return command ? MakeFrameIcon(command->icon, command->picture) : QIcon();
}
