#pragma once

#include "app/docview/TMdiChildFrame.h"

class QSplitter;

// A child frame split into two rows, each with a view of the document: the
// base of the transcript frame (transcript above, command line below). The
// upper row's share of the height is kept between 20 and 80 percent, the lower
// row never below 100 pixels, and the share stays when the frame is resized.
class TSplitChildFrame : public TMdiChildFrame {
public:
    static constexpr int MinimumLowerRowHeight = 100;

    TSplitChildFrame();

    // Height of the upper row as a whole-number percentage of the client
    // height; 0 while creating, without the splitter or for a zero height.
    double GetSplitPercentage() const;
    // Clamped to 20..80; the lower row keeps at least 100 pixels.
    void SetSplitPercentage(float percentage);

    int GetActivePane() const;
    // Makes the row's view the active one and refreshes the caption.
    void SetActivePane(int row);

    // The heights asked for the two rows when the client was created.
    int GetRequestedRowHeight(int row) const { return m_requestedHeights[row]; }

    // The active row's caption text (see GetPaneCaption), then ":n".
    void OnUpdateFrameTitle(bool addToTitle) override;

protected:
    // Creates the two rows: the upper asks (height / 10) * 8 pixels, the lower
    // an eighth of that.
    bool OnCreateClient(const TCreateContext& context) override;
    // The view of a row; by default the context's view for both rows.
    virtual TView* CreatePaneView(int row, const TCreateContext& context);
    // The caption while the row is active; by default the document title.
    virtual QString GetPaneCaption(int row) const;

    QSplitter* GetSplitter() const { return m_splitter; }
    int ClientHeight() const;

    void OnActiveViewChanged() override { OnUpdateFrameTitle(true); }
    void resizeEvent(QResizeEvent* event) override;

private:
    QSplitter* m_splitter = nullptr;
    bool m_creating = false;
    int m_requestedHeights[2] = {0, 0};
};
