/*
 * Lets the user edit a language's colours, font and whitespace options on a private copy, with a
 * live sample. Load fills the copy and the controls, and must come first, since the group list and
 * Reset All depend on it. A colour or check box change goes from the controls into the copy, where
 * automatic colours are resolved, and is then read back into the controls. The option fields are
 * read only on OK and in Store, and Store is the step that changes a configuration.
 */
#include "app/textviews/TConfigDlg.h"

#include "app/textviews/TSECEditLangConfig.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The area of the "Sample" box: its text drawn in the selected group's
// colours, centred on one line within a black frame.
class TSampleArea : public QWidget {
public:
    using Colors = std::function<std::pair<QColor, QColor>()>;
    TSampleArea(Colors colors, std::function<QFont()> font, QWidget* parent)
        : QWidget(parent), m_colors(std::move(colors)), m_font(std::move(font)) {
        setMinimumHeight(48);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const auto [foreground, background] = m_colors();
        // A one pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is shrunk by one to keep the frame inside the widget.
        const QRect frame = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(background);
        painter.drawRect(frame);
        painter.setFont(m_font());
        painter.setPen(foreground);
        // Sample text in a large font is cut off here instead of running over the frame.
        painter.setClipRect(frame.adjusted(2, 2, -2, -2));
        painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, TConfigDlg::kSampleText);
    }

private:
    Colors m_colors;
    std::function<QFont()> m_font;
};

void SetWellColor(QPushButton* well, const QColor& color) {
    QPixmap swatch(24, 12);
    swatch.fill(color);
    well->setIcon(QIcon(swatch));
}

} // namespace

TConfigDlg::TConfigDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Font and Color Settings"));
    BuildLayout();
}

void TConfigDlg::BuildLayout() {
    m_list = new QListWidget(this);
    m_foreWell = new QPushButton(QStringLiteral("Forecolor"), this);
    m_backWell = new QPushButton(QStringLiteral("Backcolor"), this);
    m_foreAutomatic = new QCheckBox(QStringLiteral("Automatic"), this);
    m_backAutomatic = new QCheckBox(QStringLiteral("Automatic"), this);
    auto* colorBox = new QGroupBox(QStringLiteral("Color"), this);
    auto* colorGrid = new QGridLayout(colorBox);
    auto* foreground = new QLabel(QStringLiteral("&Foreground"), colorBox);
    foreground->setBuddy(m_foreWell);
    colorGrid->addWidget(foreground, 0, 0);
    colorGrid->addWidget(m_foreWell, 0, 1);
    colorGrid->addWidget(m_foreAutomatic, 0, 2);
    auto* background = new QLabel(QStringLiteral("&Background"), colorBox);
    background->setBuddy(m_backWell);
    colorGrid->addWidget(background, 1, 0);
    colorGrid->addWidget(m_backWell, 1, 1);
    colorGrid->addWidget(m_backAutomatic, 1, 2);

    auto* chooseFont = new QPushButton(QStringLiteral("C&hoose Font"), this);
    m_faceName = new QLabel(this);
    m_fontSize = new QLabel(this);
    auto* fontGrid = new QGridLayout;
    fontGrid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    fontGrid->addWidget(m_faceName, 0, 1);
    fontGrid->addWidget(new QLabel(QStringLiteral("Size:"), this), 1, 0);
    fontGrid->addWidget(m_fontSize, 1, 1);
    fontGrid->addWidget(chooseFont, 0, 2, 2, 1);

    m_tabSize = new QLineEdit(this);
    // The validator restrains typing, but the field can still be left empty, so TakeOptions checks
    // the number again.
    m_tabSize->setValidator(new QIntValidator(1, 64, m_tabSize));
    m_showWhitespace = new QCheckBox(QStringLiteral("&Show Whitespace"), this);
    m_replaceTabs = new QCheckBox(QStringLiteral("&Replace Tabs with Spaces"), this);
    auto* whitespaceBox = new QGroupBox(QStringLiteral("WhiteSpace"), this);
    auto* whitespace = new QGridLayout(whitespaceBox);
    auto* tabLabel = new QLabel(QStringLiteral("&Tab size:"), whitespaceBox);
    tabLabel->setBuddy(m_tabSize);
    whitespace->addWidget(tabLabel, 0, 0);
    whitespace->addWidget(m_tabSize, 0, 1);
    whitespace->addWidget(m_showWhitespace, 1, 0, 1, 2);
    whitespace->addWidget(m_replaceTabs, 2, 0, 1, 2);

    m_sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(m_sampleBox);
    // Both callbacks run on each paint, so a change to the copy or the current colours needs no
    // more than an update() of the sample. Without a selected group it shows black on white.
    m_sample = new TSampleArea(
        [this] {
            return GetSelectedGroup() ? std::make_pair(m_foreground, m_background)
                                      : std::make_pair(QColor(Qt::black), QColor(Qt::white));
        },
        [this] {
            QFont font(m_copies.font.faceName);
            // The stored height is negative for a character height, while Qt accepts only pixel
            // sizes above zero, hence the absolute value and the floor of 1.
            font.setPixelSize(std::max(1, std::abs(m_copies.font.height)));
            font.setItalic(m_copies.font.italic);
            font.setWeight(m_copies.font.weight == 700 ? QFont::Bold : QFont::Normal);
            return font;
        },
        m_sampleBox);
    sampleLayout->addWidget(m_sample);

    auto* resetAll = new QPushButton(QStringLiteral("Reset All"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(resetAll, QDialogButtonBox::ResetRole);

    auto* right = new QVBoxLayout;
    right->addWidget(colorBox);
    right->addLayout(fontGrid);
    right->addWidget(whitespaceBox);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_sampleBox);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowSelectedGroup(); });
    connect(m_foreWell, &QPushButton::clicked, this, [this] { ChooseColor(kForeColor); });
    connect(m_backWell, &QPushButton::clicked, this, [this] { ChooseColor(kBackColor); });
    // clicked, unlike toggled, is not emitted by setChecked. ShowSelectedGroup can therefore set
    // the boxes without writing the controls back into the group.
    connect(m_foreAutomatic, &QCheckBox::clicked, this, &TConfigDlg::OnAutomaticClicked);
    connect(m_backAutomatic, &QCheckBox::clicked, this, &TConfigDlg::OnAutomaticClicked);
    connect(chooseFont, &QPushButton::clicked, this, &TConfigDlg::ChooseFont);
    connect(resetAll, &QPushButton::clicked, this, &TConfigDlg::OnResetAll);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TakeOptions();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The ids are attached as a property, which Control() searches for. A new control has to be
    // listed here to be found by its id.
    const std::pair<int, QWidget*> ids[] = {
        {kGroupList, m_list},
        {kForeColor, m_foreWell},
        {kBackColor, m_backWell},
        {kForeAutomatic, m_foreAutomatic},
        {kBackAutomatic, m_backAutomatic},
        {kChooseFont, chooseFont},
        {kFaceName, m_faceName},
        {kFontSize, m_fontSize},
        {kTabSize, m_tabSize},
        {kShowWhitespace, m_showWhitespace},
        {kReplaceTabs, m_replaceTabs},
        {kResetAll, resetAll},
        {kSample, m_sampleBox},
    };
    for (const auto& [id, widget] : ids)
        widget->setProperty("controlId", id);
}

// Searches children at any depth, since the layouts move many controls into group boxes. A widget
// without the property reads as 0, so 0 cannot serve as an id.
QWidget* TConfigDlg::Control(int controlId) const {
    for (QWidget* widget : findChildren<QWidget*>())
        if (widget->property("controlId").toInt() == controlId)
            return widget;
    return nullptr;
}

// Falls back to 96 dots per inch when the widget has no screen.
int TConfigDlg::DpiY() const {
    const QScreen* screen = this->screen();
    return screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

// Ignores a null configuration and any call made while an earlier one is still held. The copies
// are loaded before the list is filled, because the list items hold indexes into them.
void TConfigDlg::Load(TSECEditLangConfig* config) {
    if (m_config || !config)
        return;
    m_config = config;
    m_copies.Load(*config, DpiY());
    ShowOptions();
    FillGroupList();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Called directly because the row signal comes only when the row changes, and with an empty
    // list there is no row to select. In that case this call disables the colour controls.
    ShowSelectedGroup();
    ShowFontName();
}

// Reads the option controls itself, so the result does not depend on OK having run first. The font
// and colours are already in the copy by then.
void TConfigDlg::Store(TSECEditLangConfig& config) {
    TakeOptions();
    m_copies.Store(config, DpiY());
}

int TConfigDlg::GetFontPointSize() const {
    return FontHeightToPoints(m_copies.font.height, DpiY());
}

void TConfigDlg::FillGroupList() {
    m_list->clear();
    const QList<TColorGroup>& groups = m_copies.GetGroups();
    for (int i = 0; i < groups.size(); ++i) {
        if (!groups[i].configurable)
            continue;
        auto* item = new QListWidgetItem(groups[i].displayName, m_list);
        // Rows and group indexes drift apart once a group is skipped: if group 1 is not
        // configurable, row 1 shows group 2. The item therefore carries the real index.
        item->setData(Qt::UserRole, i);
    }
}

// The pointer leads into the copied list, so it must not be kept across a Reset, which replaces
// that list.
TColorGroup* TConfigDlg::GetSelectedGroup() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(Qt::UserRole).toInt();
    return index >= 0 && index < m_copies.Groups().size() ? &m_copies.Groups()[index] : nullptr;
}

// Moves data from the copy to the controls. A well is enabled only while its colour is not
// automatic. With no selection the controls are disabled and the two current colours keep their
// last values.
void TConfigDlg::ShowSelectedGroup() {
    const TColorGroup* group = GetSelectedGroup();
    m_foreWell->setEnabled(group && !group->foregroundAutomatic);
    m_backWell->setEnabled(group && !group->backgroundAutomatic);
    m_foreAutomatic->setEnabled(group != nullptr);
    m_backAutomatic->setEnabled(group != nullptr);
    if (group) {
        m_foreground = group->foreground;
        m_background = group->background;
        SetWellColor(m_foreWell, m_foreground);
        SetWellColor(m_backWell, m_background);
        m_foreAutomatic->setChecked(group->foregroundAutomatic);
        m_backAutomatic->setChecked(group->backgroundAutomatic);
    }
    m_sample->update();
}

// Writes the controls into the selected group and shows the group again, because resolving may
// have changed its colours. If the text group is black on white and Automatic is ticked for the
// selection group's foreground, the well comes back white.
void TConfigDlg::ControlsToGroup() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    m_copies.TakeControls(item->data(Qt::UserRole).toInt(), m_foreAutomatic->isChecked(),
                          m_backAutomatic->isChecked(), m_foreground, m_background, palette());
    ShowSelectedGroup();
}

void TConfigDlg::OnAutomaticClicked() {
    ControlsToGroup();
}

// The new colour is put in the current pair first, since ControlsToGroup passes that pair on.
// TakeControls ignores it for a side whose Automatic box is ticked.
void TConfigDlg::OnColorChosen(int controlId, const QColor& color) {
    if (controlId == kForeColor)
        m_foreground = color;
    else if (controlId == kBackColor)
        m_background = color;
    ControlsToGroup();
}

void TConfigDlg::ChooseColor(int controlId) {
    const QColor color = QColorDialog::getColor(controlId == kForeColor ? m_foreground : m_background, this);
    // A cancelled colour dialog answers an invalid colour, and the group then stays unchanged.
    if (color.isValid())
        OnColorChosen(controlId, color);
}

void TConfigDlg::ChooseFont() {
    QFont current(m_copies.font.faceName);
    current.setPixelSize(std::max(1, std::abs(m_copies.font.height)));
    current.setItalic(m_copies.font.italic);
    current.setBold(m_copies.font.weight == 700);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current, this, QString(),
                                              QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
    if (!ok)
        return;
    TLogFont font;
    font.faceName = chosen.family();
    // A QFont is sized either in pixels or in points, and the unused one reads as -1. A point size
    // is converted: 12 points at 96 dpi give (1152 + 36) / 72 = 16, stored as -16.
    font.height =
        chosen.pixelSize() > 0 ? -chosen.pixelSize() : PointsToFontHeight(chosen.pointSize(), DpiY());
    font.italic = chosen.italic();
    font.weight = chosen.bold() ? 700 : 400;
    OnFontChosen(font);
}

void TConfigDlg::OnFontChosen(const TLogFont& font) {
    m_copies.font = font;
    ShowFontName();
    m_sample->update();
}

void TConfigDlg::ShowFontName() {
    m_faceName->setText(m_copies.font.faceName);
    // The size shown is computed back from the pixel height: 16 pixels at 96 dpi give (1152 + 48)
    // / 96 = 12 points.
    m_fontSize->setText(QStringLiteral("%1 pt").arg(GetFontPointSize()));
}

void TConfigDlg::ShowOptions() {
    m_tabSize->setText(QString::number(m_copies.tabSize));
    m_showWhitespace->setChecked(m_copies.showWhitespace);
    m_replaceTabs->setChecked(m_copies.replaceTabs);
}

void TConfigDlg::TakeOptions() {
    bool ok = false;
    const int tabSize = m_tabSize->text().toInt(&ok);
    // An empty field or a 0 leaves the previous tab size in place.
    if (ok && tabSize > 0)
        m_copies.tabSize = tabSize;
    m_copies.showWhitespace = m_showWhitespace->isChecked();
    m_copies.replaceTabs = m_replaceTabs->isChecked();
}

void TConfigDlg::OnResetAll() {
    // The QPointer turns null when the configuration is deleted, so there is then nothing to reset
    // to.
    if (!m_config)
        return;
    m_copies.Reset(*m_config, DpiY());
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // If row 0 was already current, no signal came from the list, so the fresh colours have to be
    // shown from here.
    ShowSelectedGroup();
    ShowFontName();
    ShowOptions();
    m_sample->update();
}
