#pragma once

#include "constraints/pages/TGuiPropPageBase.h"

class QComboBox;
class TCmdTarget;
class TConsApi;
class TDalContentBase;
class TGlobalConOptions;
struct array_t;

// The base of the constraint pages: a page is attached to the constraint
// tool from its making to its end, refreshes only while it can be seen (a
// hidden page refreshes once, when it is next shown), applies its records
// through the constraint API and fills the pad-type lists of the port pages.
class TCnsPageBase : public TGuiPropPageBase {
    Q_OBJECT
public:
    // The pad-type list of the port pages.
    static constexpr int kPadTypeCombo = 7322;
    // Kinds of FillPadTypeCombo.
    enum PadKind { kInputPads = 0, kOutputPads = 1, kClockPads = 2, kBidirPads = 3 };

    TCnsPageBase(int templateId, const QString& title, QWidget* parent = nullptr);
    ~TCnsPageBase() override;

    // StorePage, the changes to the engine, a save marked needed and the
    // other pages told (170); FALSE when the store step fails.
    bool ApplyPage() override;
    QString GetHelpText() const override { return QString(); }
    // Leaving the page's tab: with save, the API applies and saves.
    void CommitConstraints(bool save) override;
    // TRUE when the page refreshes now (window made and shown, or outside a
    // flow bar); else the refresh waits for the next activation.
    bool RefreshPage() override;
    // A waiting refresh, then the flow page's activation.
    bool OnSetActive() override;
    // Commands reach the page's tree first.
    bool OnCommand(int id) override;

    // The tables rebuilt for the present design; FALSE without one.
    virtual bool RebuildTables();
    // A tool notice: 170 is ignored, any other kind refreshes.
    virtual bool OnToolNotify(int kind);
    // The control that takes commands first; pages with a tree answer it.
    virtual TCmdTarget* GetCommandTarget() const { return nullptr; }
    // The "Global Constraints" group of the options the page edits; the
    // pages that show the global clock or the constraint file keep it.
    virtual void SetGlobalConOptions(TGlobalConOptions* options) { (void)options; }
    // An empty list is disabled; otherwise "None" joins it.
    virtual bool FinishPadTypeCombo(QComboBox* combo);

    // The registered API, looked up when asked: the flow bar makes its pages
    // before start-up registers the API.
    TConsApi* GetConsApi() const;
    TDalContentBase* GetDesign() const;
    bool IsEdited() const { return m_bEdited; }
    void SetEdited(bool edited) { m_bEdited = edited; }
    bool IsRefreshPending() const { return m_bRefreshPending; }

    // The pad-type list (control 7322) with the target library's buffer cells
    // of the kind, sorted, under their names; TRUE.
    bool FillPadTypeCombo(int kind);
    static bool GetLibraryBuffers(int kind, void* library, array_t* cells);
    // The target library of the current technology; empty without options.
    static QString GetTargetLibraryName();
    // The cell of a pad-type name, looked up again in the target library
    // (the list keeps names only); NULL for "None" or an unknown name.
    static void* FindPadCell(const QString& cellName);
    // The named pad cell is a buffer signal (a global or clock buffer), not a pad.
    static bool IsBufferSignalCell(const QString& cellName);
    // The pad-type list's "None".
    static const QString& NoPadType();
    // A record's pad type as the list shows it: its pad before its buffer
    // signal, else "None".
    static QString PadTypeText(const QString& pad, const QString& bufferSig);
    // A pad type chosen in the list, to be filed in records: "None" (or no
    // text) clears both fields, a buffer-signal cell goes to the buffer
    // signal, any other cell to the pad. The cell is looked up once.
    class TPadChoice {
    public:
        explicit TPadChoice(const QString& padType);
        void ApplyTo(QString& pad, QString& bufferSig) const;

    private:
        QString m_padType;
        bool m_bGiven;
        bool m_bBufferSignal;
    };
    // Every page that exists, in the order they were made: a constraint tool
    // that joins the registry later attaches them.
    static QList<TCnsPageBase*> GetLivePages();

protected:
    // Sends a constraint tool message about this page (payload word 0).
    int SendToolMessage(int kind, bool forced);

private:
    bool m_bEdited = false;
    bool m_bRefreshPending = false;
};
