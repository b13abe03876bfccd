#pragma once

#include "app/gui_util/TToolTip.h"
#include "widgets/TDragListBox.h"

#include <functional>

class TFileLists;

// The drag list of a project's input files: one entry per file name, a tip
// with the file's details under the pointer, and the commands that set the
// selected files' technology, type and work library or open them.
class TFileDragListBox : public TDragListBox {
    Q_OBJECT
public:
    enum Command {
        kFirstTechnology = 3000,
        kLastTechnology = 3499,
        kFirstFileType = 9028,
        kLastFileType = 9035,
        kOpenFile = 40073,
        kSetWorkLibrary = 40209
    };
    static constexpr int kTipDelay = 250;

    // Asks for a library, preset with library; TRUE when confirmed.
    using LibraryPrompt = std::function<bool(QWidget* parent, QString& library)>;

    explicit TFileDragListBox(QWidget* parent = nullptr);
    ~TFileDragListBox() override;

    // The group shown (not owned).
    void SetFileLists(TFileLists* fileLists) { m_fileLists = fileLists; }
    TFileLists* GetFileLists() const { return m_fileLists; }
    // Loading fills the list from the group; saving does nothing (the host
    // keeps the group in step as the list changes).
    void UpdateData(bool saveAndValidate);
    bool OnCommand(int id) override;
    // The "Change work library" dialog unless replaced.
    void SetLibraryPrompt(LibraryPrompt prompt) { m_libraryPrompt = std::move(prompt); }

    // The entry's rectangle, at least as wide as its text and 4 pixels.
    virtual QRect GetTipItemRect(int index) const;
    // The entry whose tip is showing or due (-1: none), its lines and where it stands on screen.
    int GetTipIndex() const { return m_tipIndex; }
    const QStringList& GetTipLines() const { return m_tipLines; }
    QRect GetTipRect() const { return m_tipRect; }

protected:
    void OnListChanging() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowTip(int index);
    void HideTip();
    void SetWorkLibrary();

    TFileLists* m_fileLists = nullptr;
    TToolTip m_tip;
    QPoint m_lastMouse{-1, -1};
    int m_tipIndex = -1;
    QStringList m_tipLines;
    QRect m_tipRect;
    LibraryPrompt m_libraryPrompt;
};
