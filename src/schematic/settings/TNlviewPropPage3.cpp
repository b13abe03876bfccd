/*
 * Lists the schematic's colours with a swatch each and holds them as integers until they are
 * applied. Row in the list, index in m_colors and index in the entry table are one and the same
 * number. A single colour goes from the dialog through OnColorChosen into m_colors and waits there
 * for ApplyToTarget, while a scheme is set on the target first and then loaded back into the page.
 * Changing a colour needs a row selected before, since m_selected names the entry.
 */
#include "schematic/settings/TNlviewPropPage3.h"

#include "options/TSchViewOpts.h"
#include "widgets/schematic/model/Properties.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

using schematic::ColorFromRef;
using schematic::RefFromColor;

namespace {

constexpr int kSwatchSize = 16;

struct ColorEntry {
    const char* label;
    TSchViewOpts::Key key;
};

// The order here is the order of the rows and of the index GetColor takes. Loading and applying
// find the key through the same index, so they follow when rows are moved.
const ColorEntry kColorEntries[] = {
    {"backgroundcolor", TSchViewOpts::kBackgroundcolor},
    {"rubberbandcolor", TSchViewOpts::kRubberbandcolor},
    {"netcolor", TSchViewOpts::kNetcolor},
    {"buscolor", TSchViewOpts::kBuscolor},
    {"overlapcolor", TSchViewOpts::kOverlapcolor},
    {"Instances", TSchViewOpts::kBoxcolor0},
    {"Sequential Elements", TSchViewOpts::kBoxcolor1},
    {"Hierarchical", TSchViewOpts::kBoxcolor2},
    {"IO Pads", TSchViewOpts::kBoxcolor3},
    {"boxpincolor", TSchViewOpts::kBoxpincolor},
    {"boxinstcolor", TSchViewOpts::kBoxinstcolor},
    {"portcolor", TSchViewOpts::kPortcolor},
    {"rippercolor", TSchViewOpts::kRippercolor},
    {"attrcolor", TSchViewOpts::kAttrcolor},
    {"framecolor", TSchViewOpts::kFramecolor},
    {"objectgrey", TSchViewOpts::kObjectgrey},
    {"objecthighlight0", TSchViewOpts::kObjecthighlight0},
    {"objecthighlight1", TSchViewOpts::kObjecthighlight1},
    {"objecthighlight2", TSchViewOpts::kObjecthighlight2},
    {"objecthighlight3", TSchViewOpts::kObjecthighlight3},
    {"objecthighlight4", TSchViewOpts::kObjecthighlight4},
    {"objecthighlight5", TSchViewOpts::kObjecthighlight5},
    {"objecthighlight6", TSchViewOpts::kObjecthighlight6},
    {"objecthighlight7", TSchViewOpts::kObjecthighlight7},
    {"objecthighlight8", TSchViewOpts::kObjecthighlight8},
    {"objecthighlight9", TSchViewOpts::kObjecthighlight9},
};
// The load and apply loops run to kColorCount and m_colors has that size: a shorter table would be
// read past its end, a longer one would give rows without a stored colour.
static_assert(std::size(kColorEntries) == TNlviewPropPage3::kColorCount);

// A filled square with a grey rim, so white and the list's own colour show.
QIcon Swatch(const QColor& color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // The outline of drawRect reaches one pixel beyond the given width and height, so 15 draws
    // pixels 0 to 15 of a 16 pixel swatch.
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

} // namespace

const QString TNlviewPropPage3::kTitle = QStringLiteral("Colors");

TNlviewPropPage3::TNlviewPropPage3(const QString& title, QWidget* parent)
    : TPropPageBase(title, parent), m_list(new QListWidget(this)),
      m_change(new QPushButton(QStringLiteral("&Change Selected Color"), this)),
      m_default(new QPushButton(QStringLiteral("Set to &Default Colors"), this)),
      m_old(new QPushButton(QStringLiteral("Set to &Old Colors"), this)) {
    m_list->setIconSize(QSize(kSwatchSize, kSwatchSize));
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    // The rows are made once, in table order, with black as a placeholder. They have to exist
    // before the first load, because SetColorSwatch fetches its item by row.
    for (const ColorEntry& entry : kColorEntries)
        m_list->addItem(new QListWidgetItem(Swatch(Qt::black), QString::fromLatin1(entry.label)));
    // Matches m_selected, which starts at -1: there is nothing to change yet.
    m_change->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_change);
    buttons->addStretch(1);
    buttons->addWidget(m_default);
    buttons->addWidget(m_old);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TNlviewPropPage3::OnColorItemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TNlviewPropPage3::OnChangeSelectedColor);
    connect(m_change, &QPushButton::clicked, this, &TNlviewPropPage3::OnChangeSelectedColor);
    connect(m_default, &QPushButton::clicked, this, &TNlviewPropPage3::OnSetDefaultColors);
    connect(m_old, &QPushButton::clicked, this, &TNlviewPropPage3::OnSetOldColors);
}

bool TNlviewPropPage3::LoadFromTarget() {
    TSchViewOpts* options = GetOptionsTarget();
    if (!options)
        return true;
    for (int i = 0; i < kColorCount; ++i)
        SetColorSwatch(i, options->GetInt(kColorEntries[i].key));
    return true;
}

bool TNlviewPropPage3::ApplyToTarget() {
    TSchViewOpts* options = GetOptionsTarget();
    if (!options)
        return true;
    // Writes each entry, changed or not; those left alone still hold the value loaded from the
    // target.
    for (int i = 0; i < kColorCount; ++i)
        options->SetInt(kColorEntries[i].key, m_colors[i]);
    return true;
}

// The one place that writes m_colors, which keeps number and swatch in step. The entry must lie in
// 0..kColorCount - 1, as it is not checked.
void TNlviewPropPage3::SetColorSwatch(int entry, int color) {
    m_colors[entry] = color;
    m_list->item(entry)->setIcon(Swatch(ColorFromRef(color)));
}

void TNlviewPropPage3::OnColorItemChanged() {
    m_selected = m_list->currentRow();
    // Goes by the selection and not by m_selected, because clearing the selection leaves the
    // current row, and so the index, in place.
    m_change->setEnabled(!m_list->selectedItems().isEmpty());
}

void TNlviewPropPage3::OnChangeSelectedColor() {
    if (m_selected < 0)
        return;
    const QColor chosen = QColorDialog::getColor(ColorFromRef(m_colors[m_selected]), this);
    // A cancelled dialog returns an invalid colour.
    if (chosen.isValid())
        OnColorChosen(chosen);
}

void TNlviewPropPage3::OnColorChosen(const QColor& color) {
    // Compares in the stored integer form, so picking the same colour again neither marks the page
    // nor drops the selection.
    if (m_selected < 0 || RefFromColor(color) == m_colors[m_selected])
        return;
    SetColorSwatch(m_selected, RefFromColor(color));
    // Emits itemSelectionChanged, through which OnColorItemChanged disables the change button
    // until a row is selected again.
    m_list->clearSelection();
    OnSettingChanged();
}

void TNlviewPropPage3::OnSetDefaultColors() {
    SetScheme(&TSchViewOpts::SetLightColorScheme);
}

void TNlviewPropPage3::OnSetOldColors() {
    SetScheme(&TSchViewOpts::SetDarkColorScheme);
}

// Takes the scheme as a pointer to member, so both buttons share the order of steps: set it on the
// target, load it back, report the change.
void TNlviewPropPage3::SetScheme(void (TSchViewOpts::*scheme)()) {
    if (!GetOptionsTarget())
        return;
    (GetOptionsTarget()->*scheme)();
    // Must come after the scheme is set, or the old colours would be shown. It also replaces
    // colours picked on the page but not yet applied.
    LoadFromTarget();
    OnSettingChanged();
}
