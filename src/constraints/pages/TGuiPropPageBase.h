#pragma once

#include "flow/base/TFlowPage.h"

// A flow page that belongs to a tool: its own title on its tab, and its
// refresh and store steps as the page's own slots. Its window counts as made
// from the page's first display on; a page shown once keeps it.
class TGuiPropPageBase : public TFlowPage {
    Q_OBJECT
public:
    TGuiPropPageBase(int templateId, const QString& title, QWidget* parent = nullptr);

    int GetTemplateId() const { return m_templateId; }
    // The page has been shown at least once.
    bool IsWindowCreated() const { return m_windowCreated; }

    bool LoadFromOptions() override { return RefreshPage(); }
    bool ApplyPage() override { return StorePage(); }
    // The pages reach the engine through the constraint API, not through options.
    bool ApplyToEngine(bool force) override;
    void RegisterOptions() override { TFlowPage::RegisterOptions(); }
    // Inside a property sheet: TRUE without a window, else the store step's answer.
    virtual bool OnApply();

    // Reload the fields; the pages override it.
    virtual bool RefreshPage() { return true; }
    // Store the edits; the pages override it.
    virtual bool StorePage() { return true; }

    void setVisible(bool visible) override;

protected:
    // A page shown with its parent, without a call of its own.
    void showEvent(QShowEvent* event) override;
    // The flow page's set-up, then a refresh.
    bool OnInitDialog() override;

private:
    int m_templateId;
    bool m_windowCreated = false;
};
