/*
 * Builds the controls for the sheet, symbol, feedback and log file settings and moves their values
 * to and from the options target through TSchLayoutSettings. Loading keeps a copy of the settings
 * and the sides as the edits displayed them, and the write-back compares the edits with these. New
 * sides, whether typed, turned or chosen by name, end in ShowOrientationAndSizeName, so edits,
 * radio buttons and size box describe the same sheet. User changes are reported through
 * OnSettingChanged, which the base ignores while it loads.
 */
#include "schematic/settings/TNlviewPropPage.h"

#include "app/gui_util/TFileChooser.h"
#include "schematic/settings/SheetSizeTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kMaximumSheetSide = 1000;
// Fits a short, the type PageSettings narrows the depths to.
constexpr int kMaximumFeedbackDepth = 500;

QDoubleSpinBox* SheetSideEdit(QWidget* parent) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setRange(0, kMaximumSheetSide);
    // The edit rounds what it is given, so a loaded side of 8.268 reads back as 8.27. This is why
    // the displayed sides are remembered apart from the loaded ones.
    edit->setDecimals(2);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

QSpinBox* DepthEdit(QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setRange(0, kMaximumFeedbackDepth);
    return edit;
}

// A side the user left as it was shown keeps the target's own value.
float SideValue(const QDoubleSpinBox* edit, double shown, float loaded) {
    // The exact comparison holds because both numbers come from value() of the same edit. A side
    // loaded as 8.268 and shown as 8.27 is written back as 8.268, while a typed 8.5 is written as
    // 8.5.
    return edit->value() == shown ? loaded : static_cast<float>(edit->value());
}

} // namespace

const QString TNlviewPropPage::kTitle = QStringLiteral("General");

TNlviewPropPage::TNlviewPropPage(const QString& title, QWidget* parent)
    : TPropPageBase(title, parent), m_size(new QComboBox(this)), m_width(SheetSideEdit(this)),
      m_height(SheetSideEdit(this)), m_landscape(new QRadioButton(QStringLiteral("&Landscape"), this)),
      m_portrait(new QRadioButton(QStringLiteral("&Portrait"), this)),
      m_fitPage(new QCheckBox(QStringLiteral("&Fitpage"), this)),
      m_pinPermute(new QCheckBox(QStringLiteral("Per&mute pins"), this)),
      m_ioBuffer(new QCheckBox(QStringLiteral("IO-&Buffer"), this)),
      m_autoGroup(new QCheckBox(QStringLiteral("Auto Group Bused Instances"), this)),
      m_latch(DepthEdit(this)), m_output(DepthEdit(this)), m_logFile(new QLineEdit(this)),
      m_browse(new QPushButton(QStringLiteral("B&rowse"), this)) {
    QStringList names;
    GetSheetSizeNames(names);
    m_size->addItems(names);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(MakeSheetGroup());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(MakeSymbolGroup());
    right->addWidget(MakeFeedbackGroup());
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(MakeLogfileGroup());
    layout->addStretch(1);

    // valueChanged is emitted by setValue as well as by typing, so SetSheetSides has to block it
    // while it changes the pair.
    connect(m_width, &QDoubleSpinBox::valueChanged, this, &TNlviewPropPage::OnSheetSizeEdited);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &TNlviewPropPage::OnSheetSizeEdited);
    // clicked, like activated and textEdited below, does not answer to setChecked, setCurrentIndex
    // or setText, so updates made by the code do not come back as user changes.
    connect(m_landscape, &QRadioButton::clicked, this, &TNlviewPropPage::OnLandscape);
    connect(m_portrait, &QRadioButton::clicked, this, &TNlviewPropPage::OnPortrait);
    connect(m_size, &QComboBox::activated, this, &TNlviewPropPage::OnSheetSizeSelected);
    connect(m_browse, &QPushButton::clicked, this, &TNlviewPropPage::OnBrowseLogfile);
    for (QCheckBox* box : {m_fitPage, m_pinPermute, m_ioBuffer, m_autoGroup})
        connect(box, &QCheckBox::clicked, this, &TNlviewPropPage::OnSettingChanged);
    // These also fire when LoadFromTarget calls setValue; the base's loading flag keeps that from
    // marking the page modified.
    for (QSpinBox* edit : {m_latch, m_output})
        connect(edit, &QSpinBox::valueChanged, this, &TNlviewPropPage::OnSettingChanged);
    connect(m_logFile, &QLineEdit::textEdited, this, &TNlviewPropPage::OnSettingChanged);
}

QWidget* TNlviewPropPage::MakeSheetGroup() {
    auto* group = new QGroupBox(QStringLiteral("Sheet size"), this);
    auto* grid = new QGridLayout(group);
    const auto row = [&](int at, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, group);
        // The buddy gets the focus when the label's mnemonic key is pressed; a plain label could
        // not pass it on.
        label->setBuddy(field);
        grid->addWidget(label, at, 0);
        grid->addWidget(field, at, 1);
    };
    row(0, QStringLiteral("&Size:"), m_size);
    row(1, QStringLiteral("&Width:"), m_width);
    row(2, QStringLiteral("&Height:"), m_height);
    // The layout makes the group the parent of both radio buttons, and buttons with one parent
    // exclude each other.
    grid->addWidget(m_landscape, 3, 0, 1, 2);
    grid->addWidget(m_portrait, 4, 0, 1, 2);
    grid->addWidget(m_fitPage, 5, 0, 1, 2);
    return group;
}

QWidget* TNlviewPropPage::MakeSymbolGroup() {
    auto* group = new QGroupBox(QStringLiteral("Symbol handling"), this);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_pinPermute);
    layout->addWidget(m_ioBuffer);
    layout->addWidget(m_autoGroup);
    return group;
}

QWidget* TNlviewPropPage::MakeFeedbackGroup() {
    auto* group = new QGroupBox(QStringLiteral("Feedback levels"), this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("L&atch:"), m_latch);
    form->addRow(QStringLiteral("&Output:"), m_output);
    return group;
}

QWidget* TNlviewPropPage::MakeLogfileGroup() {
    auto* group = new QGroupBox(QStringLiteral("Logfile"), this);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Name:"), group));
    layout->addWidget(m_logFile, 1);
    layout->addWidget(m_browse);
    return group;
}

bool TNlviewPropPage::LoadFromTarget() {
    if (!GetOptionsTarget())
        return true;
    m_loaded = TSchLayoutSettings::FromOptions(*GetOptionsTarget());
    m_fitPage->setChecked(m_loaded.fitPage != 0);
    m_pinPermute->setChecked(m_loaded.pinPermute != 0);
    m_ioBuffer->setChecked(m_loaded.placeIoBuffer != 0);
    m_autoGroup->setChecked(m_loaded.autoGroupBusedInstances != 0);
    // setValue clamps to the edit's range, and PageSettings takes the depth from the edit: a
    // loaded 600 shows as 500 and is applied as 500.
    m_latch->setValue(m_loaded.latchFeedbackDepth);
    m_output->setValue(m_loaded.outputFeedbackDepth);
    m_logFile->setText(m_loaded.logFile);
    SetSheetSides(m_loaded.sheetWidth, m_loaded.sheetHeight);
    // Must follow SetSheetSides and read the edits, not m_loaded, since they round and clamp. A
    // loaded side of 1500 shows as 1000, and with 1000 remembered here an untouched side still
    // goes back as 1500.
    m_shownWidth = m_width->value();
    m_shownHeight = m_height->value();
    return true;
}

// Starts from default settings and fills each field from its control. ToOptions writes the whole
// struct, so a field forgotten here would reach the target as 0 or as an empty text.
TSchLayoutSettings TNlviewPropPage::PageSettings() const {
    TSchLayoutSettings settings;
    settings.fitPage = m_fitPage->isChecked() ? 1 : 0;
    settings.sheetWidth = SideValue(m_width, m_shownWidth, m_loaded.sheetWidth);
    settings.sheetHeight = SideValue(m_height, m_shownHeight, m_loaded.sheetHeight);
    settings.latchFeedbackDepth = static_cast<short>(m_latch->value());
    settings.outputFeedbackDepth = static_cast<short>(m_output->value());
    settings.pinPermute = m_pinPermute->isChecked() ? 1 : 0;
    settings.placeIoBuffer = m_ioBuffer->isChecked() ? 1 : 0;
    settings.autoGroupBusedInstances = m_autoGroup->isChecked() ? 1 : 0;
    settings.logFile = m_logFile->text();
    return settings;
}

// m_loaded and the shown sides stay as they were at the last load, so a side typed back to its
// first display after an Apply gives the loaded value again.
bool TNlviewPropPage::ApplyToTarget() {
    if (GetOptionsTarget())
        PageSettings().ToOptions(*GetOptionsTarget());
    return true;
}

void TNlviewPropPage::SetSheetSides(double width, double height) {
    {
        // Both sides change as one step. With signals on, turning 11 by 8.5 into 8.5 by 11 would
        // first evaluate 8.5 by 8.5 and mark the page for it.
        const QSignalBlocker blockWidth(m_width);
        const QSignalBlocker blockHeight(m_height);
        m_width->setValue(width);
        m_height->setValue(height);
    }
    ShowOrientationAndSizeName();
}

void TNlviewPropPage::ShowOrientationAndSizeName() {
    const double width = m_width->value();
    const double height = m_height->value();
    // Equal sides count as landscape. The checked button of an exclusive pair ignores
    // setChecked(false), so the call that passes true moves the mark, and either of the two can be
    // that call.
    m_landscape->setChecked(width >= height);
    m_portrait->setChecked(width < height);
    // The shorter side goes first, so 11 by 8.5 and 8.5 by 11 find the same name.
    const QString name = FindSheetSizeName(static_cast<float>(std::min(width, height)),
                                           static_cast<float>(std::max(width, height)));
    // The first item that begins with the name wins; findText answers -1 when there is none, which
    // leaves the box with no current item.
    m_size->setCurrentIndex(m_size->findText(name, Qt::MatchStartsWith));
}

void TNlviewPropPage::OnSheetSizeEdited() {
    ShowOrientationAndSizeName();
    OnSettingChanged();
}

void TNlviewPropPage::OnLandscape() {
    // A sheet that is already landscape is not turned by another click. Both arguments are read
    // before either edit changes, so the swap loses no side.
    if (m_width->value() < m_height->value())
        SetSheetSides(m_height->value(), m_width->value());
    OnSettingChanged();
}

// Equal sides are swapped too, and then read as landscape again.
void TNlviewPropPage::OnPortrait() {
    // With equal sides the call alters no number, but it moves the mark that the click put on
    // Portrait.
    if (m_width->value() >= m_height->value())
        SetSheetSides(m_height->value(), m_width->value());
    OnSettingChanged();
}

void TNlviewPropPage::OnSheetSizeSelected() {
    const QSizeF size = GetSheetSizeByName(m_size->currentText());
    // A name without two positive sides leaves the edits as they are.
    if (size.width() > 0 && size.height() > 0) {
        // The named size is taken as portrait: 8.5 by 11 is passed on as 11 by 8.5 when landscape
        // is shown.
        if (m_landscape->isChecked())
            SetSheetSides(size.height(), size.width());
        else
            SetSheetSides(size.width(), size.height());
    }
    OnSettingChanged();
}

void TNlviewPropPage::OnBrowseLogfile() {
    TFileRequest request;
    request.mode = TFileRequest::Mode::Save;
    request.title = QStringLiteral("Choose Logfile");
    request.fileName = m_logFile->text();
    request.filters = FileFiltersBothCases(QStringLiteral("Log Files (*.log)|*.log|All Files (*.*)|*.*||"));
    request.defaultSuffix = QStringLiteral("log");
    const QStringList chosen = TFileChooser::Ask(request, this);
    // No file chosen: the old name stays and the page is not marked.
    if (chosen.isEmpty())
        return;
    m_logFile->setText(chosen.front());
    // setText does not emit textEdited, so the change is reported by hand.
    OnSettingChanged();
}
