/*
 * Shows the visibility flags, the selection radius and the font of the schematic and moves them
 * between the controls and the options target. One table pairs label and option key, and building,
 * loading and applying all walk it by the same index as the check boxes. The font itself lives in
 * m_font, while the read-only line only describes it, so OnFontChosen has to update both. Edits
 * reach the target when the base calls ApplyToTarget on OK or Apply.
 */
#include "schematic/settings/TNlviewPropPage2.h"

#include "options/TSchViewOpts.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <iterator>

namespace {

constexpr int kMaximumSelectionRadius = 20;

// The show flags in the page's order, with their labels and options.
struct ShowFlag {
    const char* label;
    TSchViewOpts::Key key;
};

// The rows must stand in the order of the header's Show enumeration, because the row number is
// also the index into m_show and the one GetShowBox takes.
const ShowFlag kShowFlags[] = {
    {"&Cell names", TSchViewOpts::kShowcellname},       {"&Instance names", TSchViewOpts::kShowinstname},
    {"All in&visibles", TSchViewOpts::kShowinvisibles}, {"&Net names", TSchViewOpts::kShownetname},
    {"&Pin names", TSchViewOpts::kShowpinname},         {"&Attributes", TSchViewOpts::kShowattribute},
    {"&HierPin names", TSchViewOpts::kShowhierpinname},
};

} // namespace

const QString TNlviewPropPage2::kTitle = QStringLiteral("Display");

TNlviewPropPage2::TNlviewPropPage2(const QString& title, QWidget* parent)
    : TPropPageBase(title, parent), m_radius(new QSpinBox(this)), m_fontDescription(new QLineEdit(this)),
      m_change(new QPushButton(QStringLiteral("C&hange"), this)) {
    // Compares only the count; two rows exchanged would still compile.
    static_assert(std::size(kShowFlags) == kShows);
    for (int i = 0; i < kShows; ++i) {
        m_show[i] = new QCheckBox(QString::fromLatin1(kShowFlags[i].label), this);
        // clicked is not emitted by setChecked, so loading the flags reports no change.
        connect(m_show[i], &QCheckBox::clicked, this, &TNlviewPropPage2::OnSettingChanged);
    }
    m_radius->setRange(0, kMaximumSelectionRadius);
    m_fontDescription->setReadOnly(true);
    auto* columns = new QHBoxLayout;
    columns->addWidget(MakeShowGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(MakeMouseGroup());
    right->addWidget(MakeFontGroup());
    right->addStretch(1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addStretch(1);
    connect(m_radius, &QSpinBox::valueChanged, this, &TNlviewPropPage2::OnSettingChanged);
    connect(m_change, &QPushButton::clicked, this, &TNlviewPropPage2::OnChangeFont);
}

QWidget* TNlviewPropPage2::MakeShowGroup() {
    auto* group = new QGroupBox(QStringLiteral("Show"), this);
    auto* layout = new QVBoxLayout(group);
    for (QCheckBox* box : m_show)
        layout->addWidget(box);
    layout->addStretch(1);
    return group;
}

QWidget* TNlviewPropPage2::MakeMouseGroup() {
    auto* group = new QGroupBox(QStringLiteral("Mouse"), this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("&Selection radius:"), m_radius);
    return group;
}

QWidget* TNlviewPropPage2::MakeFontGroup() {
    auto* group = new QGroupBox(QStringLiteral("Font"), this);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(m_fontDescription, 1);
    layout->addWidget(m_change);
    return group;
}

// Only the exact weight QFont::Bold counts as bold, so a demi-bold upright font is described as
// Regular. A bold italic font of the family Sans gives "Sans Bold Italic".
QString TNlviewPropPage2::GetFontDescription(const QFont& font) {
    QString text = font.family();
    const bool bold = font.weight() == QFont::Bold;
    if (bold)
        text += QStringLiteral(" Bold");
    if (font.italic())
        text += QStringLiteral(" Italic");
    if (!bold && !font.italic())
        text += QStringLiteral(" Regular");
    return text;
}

bool TNlviewPropPage2::LoadFromTarget() {
    TSchViewOpts* options = GetOptionsTarget();
    if (!options)
        return true;
    for (int i = 0; i < kShows; ++i)
        m_show[i]->setChecked(options->GetInt(kShowFlags[i].key) != 0);
    // The edit clamps to 0..20, and applying reads it back: a loaded 25 becomes 20.
    m_radius->setValue(options->GetCloseEnough());
    // A copy, so choosing another font leaves the target's font alone until the page is applied.
    // The target has to have a font, as the pointer is followed unchecked.
    m_font = *options->GetFont();
    m_fontDescription->setText(GetFontDescription(m_font));
    return true;
}

bool TNlviewPropPage2::ApplyToTarget() {
    TSchViewOpts* options = GetOptionsTarget();
    if (!options)
        return true;
    for (int i = 0; i < kShows; ++i)
        options->SetInt(kShowFlags[i].key, m_show[i]->isChecked() ? 1 : 0);
    options->SetCloseEnough(static_cast<short>(m_radius->value()));
    options->SetFont(&m_font);
    return true;
}

void TNlviewPropPage2::OnChangeFont() {
    bool ok = false;
    // After a cancel the dialog returns the font it was given, so only the flag tells a choice
    // from a cancel.
    const QFont chosen = QFontDialog::getFont(&ok, m_font, this);
    if (ok)
        OnFontChosen(chosen);
}

void TNlviewPropPage2::OnFontChosen(const QFont& font) {
    m_font = font;
    m_fontDescription->setText(GetFontDescription(m_font));
    // Neither the member nor setText on the description signals a change to the page, so it is
    // reported here.
    OnSettingChanged();
}
