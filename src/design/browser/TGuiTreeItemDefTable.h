#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

class TGuiTreeItemDef;

// The images every browser tree draws with: 16 by 15 pixels, white taken as
// transparent.
class TGuiImageList {
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 15;

    // The new image's index.
    int Add(const QPixmap& bitmap);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // The image, or a null pixmap for an index out of range.
    QPixmap GetImage(int index) const;
    // The image as an icon (made once), a null icon out of range.
    QIcon GetIcon(int index) const;

private:
    QList<QPixmap> m_images;
    QList<QIcon> m_icons;
};

// The one table of item definitions of the program and the image lists and
// bitmaps they use. It owns its definitions and bitmaps; it is the program's
// table from its construction to its destruction (a table made meanwhile
// holds that place for its own life and then gives it back).
class TGuiTreeItemDefTable {
public:
    static constexpr int kNormalImages = 0;
    static constexpr int kStateImages = 2;
    // The profile section of the filters.
    static const QString kFilterSection;

    TGuiTreeItemDefTable();
    ~TGuiTreeItemDefTable();
    TGuiTreeItemDefTable(const TGuiTreeItemDefTable&) = delete;
    TGuiTreeItemDefTable& operator=(const TGuiTreeItemDefTable&) = delete;

    // The program's table; NULL before it is built and after it is gone.
    static TGuiTreeItemDefTable* GetTreeItemDefTable();

    // The first definition whose key equals the text, letter case ignored.
    TGuiTreeItemDef* FindItemDef(const QString& key) const;
    // Takes the definition: its bitmaps join the image lists, it is appended
    // and its position answered. A definition whose key the table has
    // already is freed and -1 answered; NULL answers -1.
    int AddItemDef(std::unique_ptr<TGuiTreeItemDef> definition);
    int GetSize() const { return static_cast<int>(m_definitions.size()); }
    TGuiTreeItemDef* GetAt(int index) const { return m_definitions[static_cast<size_t>(index)].get(); }
    // A bitmap the table keeps for its definitions: the resource's image.
    const QPixmap* LoadBitmap(const QString& resource);
    // The normal images for 0, the state images for 2, NULL otherwise.
    const TGuiImageList* GetImageList(int which) const;

    // Each definition's visibility and second number from the profile
    // ("%d %d", "1 0" when missing; what does not scan stays); FALSE without
    // a running application.
    bool LoadFilters();
    bool SaveFilters() const;

private:
    void AddBitmaps(TGuiTreeItemDef& definition, int which, TGuiImageList& images);

    std::vector<std::unique_ptr<TGuiTreeItemDef>> m_definitions;
    TGuiImageList m_normalImages;
    TGuiImageList m_stateImages;
    std::vector<std::unique_ptr<QPixmap>> m_bitmaps;
    TGuiTreeItemDefTable* m_previous;
};
