#pragma once

#include <QHash>
#include <QString>

class QPixmap;

// One bitmap of an item definition: the bitmap (the definition table owns
// it), its index in the table's image list once added (-1 before) and the
// state text it stands for.
struct TGuiTreeBitmapInfo {
    const QPixmap* bitmap = nullptr;
    int imageIndex = -1;
    QString state;
};

// The look of one kind of browser item, found by a key: the bitmaps of its
// open and closed states, its context menu and the visibility the browser
// filters switch.
class TGuiTreeItemDef {
public:
    using BitmapMap = QHash<QString, TGuiTreeBitmapInfo>;
    static constexpr quint32 kNoMenu = 65535;

    explicit TGuiTreeItemDef(const QString& key) : m_key(key) {}

    const QString& GetKey() const { return m_key; }
    // The image index of the bitmap of an open state ("open", "close"), of a
    // display state; -1 when there is none.
    int GetImageIndex(const QString& openState) const;
    int GetStateImageIndex(const QString& displayState) const;
    // The bitmap of an open state: a state that holds another bitmap takes
    // the new one (image index back to -1). FALSE for NULL.
    bool AddImage(const QString& state, const QPixmap* bitmap);
    // The open-state map for a non-zero argument, the display-state map for 0.
    BitmapMap& GetBitmapMap(int which) { return which != 0 ? m_openBitmaps : m_stateBitmaps; }

    quint32 GetMenuResource() const { return m_menuResource; }
    int GetSubmenuIndex() const { return m_submenu; }
    void SetMenu(quint32 resource, int submenu) {
        m_menuResource = resource;
        m_submenu = submenu;
    }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    int GetSecondFilter() const { return m_secondFilter; }
    void SetSecondFilter(int value) { m_secondFilter = value; }
    int GetTableIndex() const { return m_tableIndex; }
    void SetTableIndex(int index) { m_tableIndex = index; }

private:
    static int IndexIn(const BitmapMap& map, const QString& state);

    QString m_key;
    quint32 m_menuResource = kNoMenu;
    int m_submenu = 0;
    int m_secondFilter = 0;
    bool m_visible = true;
    int m_tableIndex = -1;
    BitmapMap m_openBitmaps;
    BitmapMap m_stateBitmaps;
};
