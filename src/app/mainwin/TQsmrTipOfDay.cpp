/*
 * Shows one tip at a time from a list, with a button for the next tip and a check box for showing
 * tips at start-up. ReadTips can make the list from a text file; the constructor and the button
 * both end in ShowTip, which keeps the index in range. The check box is not stored here: the
 * caller reads it through GetShowAtStartup.
 */
#include "app/mainwin/TQsmrTipOfDay.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TQsmrTipOfDay::TQsmrTipOfDay(const QStringList& tips, int current, bool showAtStartup, QWidget* parent)
    : QDialog(parent), m_tips(tips), m_tip(new QLabel(this)),
      m_startup(new QCheckBox(QStringLiteral("&Show tips on startup"), this)),
      m_next(new QPushButton(QStringLiteral("&Next Tip"), this)) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    auto* icon = new QLabel(panel);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    auto* heading = new QLabel(QStringLiteral("Did you know..."), panel);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    // The label was created as a child of the dialog, before the panel existed, and moves into the
    // panel here.
    m_tip->setParent(panel);
    // Plain text keeps a "<" in a tip from being read as markup.
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(m_tip, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(icon, 0, Qt::AlignTop);
    panelLayout->addLayout(text, 1);
    m_startup->setChecked(showAtStartup);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_next, QDialogButtonBox::ActionRole);
    // With one tip or none there is nothing to move on to.
    m_next->setEnabled(m_tips.size() > 1);
    connect(m_next, &QPushButton::clicked, this, [this] { ShowNextTip(); });
    // Close has the reject role, so it arrives as rejected; joined to accept, it ends the dialog
    // as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_startup);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(500, 260);
    ShowTip(current);
}

QStringList TQsmrTipOfDay::ReadTips(const QString& path) {
    QFile file(path);
    // A file that can't be opened gives the same empty list as a file without tips.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList tips;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            tips << line.trimmed();
    return tips;
}

bool TQsmrTipOfDay::GetShowAtStartup() const {
    return m_startup->isChecked();
}

void TQsmrTipOfDay::ShowNextTip() {
    ShowTip(m_current + 1);
}

void TQsmrTipOfDay::ShowTip(int index) {
    // Keeps the remainder below from dividing by zero.
    if (m_tips.isEmpty()) {
        m_current = 0;
        m_tip->clear();
        return;
    }
    const int count = static_cast<int>(m_tips.size());
    // Wraps in both directions: with 3 tips, index 3 gives 0, and -1 gives (-1 + 3) % 3 = 2. The
    // added count is needed because % keeps the sign of a negative index.
    m_current = ((index % count) + count) % count;
    m_tip->setText(m_tips[m_current]);
}
