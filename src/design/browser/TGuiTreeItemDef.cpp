/*
 * Looks up image indexes by state text and records which bitmap stands for an open state; a lookup
 * answers -1 both for an unknown state and for a bitmap that no image list has taken yet.
 */
#include "design/browser/TGuiTreeItemDef.h"

int TGuiTreeItemDef::IndexIn(const BitmapMap& map, const QString& state) {
    const auto found = map.constFind(state);
    return found != map.constEnd() ? found->imageIndex : -1;
}

int TGuiTreeItemDef::GetImageIndex(const QString& openState) const {
    return IndexIn(m_openBitmaps, openState);
}

int TGuiTreeItemDef::GetStateImageIndex(const QString& displayState) const {
    return IndexIn(m_stateBitmaps, displayState);
}

bool TGuiTreeItemDef::AddImage(const QString& state, const QPixmap* bitmap) {
    if (bitmap == nullptr)
        return false;
    auto found = m_openBitmaps.find(state);
    if (found == m_openBitmaps.end()) {
        m_openBitmaps.insert(state, TGuiTreeBitmapInfo{bitmap, -1, state});
    } else if (found->bitmap != bitmap) {
        found->bitmap = bitmap;
        // The old index belongs to the replaced bitmap's image, so it must not survive the swap.
        found->imageIndex = -1;
    }
    return true;
}
