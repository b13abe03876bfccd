/*
 * Collects the About text once, while the members are initialised, and shows it under a heading of
 * icon and bold title. The full text stays in m_text, while the control gets a changed copy. An OK
 * button closes the dialog through accept.
 */
#include "app/mainwin/THVRAbout.h"

#include "app/mainwin/AboutText.h"
#include "app/mainwin/FrameIcons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kIconSize = 32;
}

THVRAbout::THVRAbout(QWidget* parent)
    : QDialog(parent), m_title(new QLabel(QStringLiteral("Halvaro Grade 3"), this)),
      m_textControl(new QPlainTextEdit(this)), m_text(BuildAboutText(CollectAboutFacts())) {
    setWindowTitle(QStringLiteral("About"));
    auto* icon = new QLabel(this);
    const QIcon appIcon = QApplication::windowIcon();
    // Without an application icon the bundled logo is shown.
    icon->setPixmap((appIcon.isNull() ? QIcon(BundledIconPath(QStringLiteral("halvaro-logo"))) : appIcon)
                        .pixmap(kIconSize));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    auto* heading = new QHBoxLayout;
    heading->addWidget(icon);
    heading->addWidget(m_title, 1);
    // The text control shows line feeds only: a carriage return would show
    // as a box or break the line twice.
    m_textControl->setReadOnly(true);
    m_textControl->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Works on a temporary copy, so GetText still returns the carriage returns: "a\r\nb" is shown
    // as "a\nb".
    m_textControl->setPlainText(QString(m_text).remove(QLatin1Char('\r')));
    // Tab stops are set in pixels, so four spaces are measured in the control's own font: a space
    // 5 pixels wide gives stops every 20.
    m_textControl->setTabStopDistance(m_textControl->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_textControl, 1);
    layout->addWidget(buttons);
    resize(560, 640);
}
