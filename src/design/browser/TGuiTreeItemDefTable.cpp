/*
 * Keeps item definitions in their order of arrival and turns their bitmaps into masked images of
 * one size. A definition must have its bitmaps before AddItemDef takes it, since only that call
 * copies them into the image lists and writes the indexes back. LoadFilters and SaveFilters
 * exchange each definition's visibility and second number with the profile under its key, so a
 * load reaches only the definitions already added.
 */
#include "design/browser/TGuiTreeItemDefTable.h"

#include "app/registry/AppProfile.h"
#include "design/browser/TGuiTreeItemDef.h"

#include <QBitmap>
#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace {
TGuiTreeItemDefTable* g_table = nullptr;
}

const QString TGuiTreeItemDefTable::kFilterSection = QStringLiteral("Browser/Filter");

int TGuiImageList::Add(const QPixmap& bitmap) {
    // Scaling ignores the aspect ratio by default: a 32 by 32 bitmap is squeezed to 16 by 15.
    QPixmap image = bitmap.scaled(kWidth, kHeight);
    image.setMask(image.createMaskFromColor(Qt::white));
    m_images.append(image);
    // Both lists grow together, so one index fits the image and its icon.
    m_icons.append(QIcon(image));
    return static_cast<int>(m_images.size()) - 1;
}

QPixmap TGuiImageList::GetImage(int index) const {
    return index >= 0 && index < m_images.size() ? m_images[index] : QPixmap();
}

QIcon TGuiImageList::GetIcon(int index) const {
    return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
}

TGuiTreeItemDefTable::TGuiTreeItemDefTable() : m_previous(std::exchange(g_table, this)) {}

TGuiTreeItemDefTable::~TGuiTreeItemDefTable() {
    if (g_table == this)
        g_table = m_previous;
}

TGuiTreeItemDefTable* TGuiTreeItemDefTable::GetTreeItemDefTable() {
    return g_table;
}

TGuiTreeItemDef* TGuiTreeItemDefTable::FindItemDef(const QString& key) const {
    for (const auto& definition : m_definitions)
        if (definition->GetKey().compare(key, Qt::CaseInsensitive) == 0)
            return definition.get();
    return nullptr;
}

int TGuiTreeItemDefTable::AddItemDef(std::unique_ptr<TGuiTreeItemDef> definition) {
    // Tested before any bitmap is added, so a refused definition leaves no images behind in the
    // lists.
    if (!definition || FindItemDef(definition->GetKey()) != nullptr)
        return -1;
    AddBitmaps(*definition, 1, m_normalImages);
    AddBitmaps(*definition, 0, m_stateImages);
    // Read before the push: the size so far is the position the definition is about to take, 0 for
    // the first.
    definition->SetTableIndex(GetSize());
    m_definitions.push_back(std::move(definition));
    return GetSize() - 1;
}

// In the order the bitmaps were given: "open" before "close".
void TGuiTreeItemDefTable::AddBitmaps(TGuiTreeItemDef& definition, int which, TGuiImageList& images) {
    TGuiTreeItemDef::BitmapMap& map = definition.GetBitmapMap(which);
    QList<TGuiTreeBitmapInfo*> infos;
    for (auto& info : map)
        infos.append(&info);
    // A hash has no dependable order, so the sort brings "open" to the front; the other states
    // count as equal and keep no set order among themselves.
    std::sort(infos.begin(), infos.end(), [](const TGuiTreeBitmapInfo* a, const TGuiTreeBitmapInfo* b) {
        return a->state == QLatin1String("open") && b->state != QLatin1String("open");
    });
    for (TGuiTreeBitmapInfo* info : infos)
        if (info->bitmap != nullptr)
            info->imageIndex = images.Add(*info->bitmap);
}

const QPixmap* TGuiTreeItemDefTable::LoadBitmap(const QString& resource) {
    // Each pixmap has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    m_bitmaps.push_back(std::make_unique<QPixmap>(resource));
    return m_bitmaps.back().get();
}

const TGuiImageList* TGuiTreeItemDefTable::GetImageList(int which) const {
    if (which == kNormalImages)
        return &m_normalImages;
    return which == kStateImages ? &m_stateImages : nullptr;
}

bool TGuiTreeItemDefTable::LoadFilters() {
    if (QCoreApplication::instance() == nullptr)
        return false;
    for (const auto& definition : m_definitions) {
        const QStringList words =
            GetProfileString(kFilterSection, definition->GetKey(), QStringLiteral("1 0"))
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = !words.isEmpty();
        // "0 3" hides the item and sets its second number to 3; "0 x" hides it and keeps the old
        // second number; "x 3" changes nothing.
        const int visible = ok ? words[0].toInt(&ok) : 0;
        if (!ok)
            continue;
        definition->SetVisible(visible != 0);
        const int second = words.size() > 1 ? words[1].toInt(&ok) : 0;
        if (words.size() > 1 && ok)
            definition->SetSecondFilter(second);
    }
    return true;
}

bool TGuiTreeItemDefTable::SaveFilters() const {
    if (QCoreApplication::instance() == nullptr)
        return false;
    TProfileBatch batch;
    for (const auto& definition : m_definitions)
        WriteProfileString(
            kFilterSection, definition->GetKey(),
            QStringLiteral("%1 %2").arg(definition->IsVisible() ? 1 : 0).arg(definition->GetSecondFilter()));
    return true;
}
