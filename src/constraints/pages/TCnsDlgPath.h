#pragma once

#include "constraints/pages/TCnsPageBase.h"

#include <QStringList>
#include <map>
#include <memory>

class QButtonGroup;
class QListWidget;
class QListWidgetItem;
class TCnsPathInfo;

// The Path page: start points (inputs, registers) and end points (outputs,
// registers) picked from two lists make a false path or a multicycle path
// of some cycles; the path list is the page's working copy of the design's
// paths, refilled on refresh and written back whole when the page is stored.
class TCnsDlgPath : public TCnsPageBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7013;
    enum Control {
        kFromList = 7225,
        kToList = 7226,
        kCycles = 7227,
        kFromInputs = 7236,
        kFromRegisters = 7237,
        kToOutputs = 7238,
        kToRegisters = 7241,
        kAdd = 7262,
        kDelete = 7264,
        kChange = 7266,
        kFalsePath = 7298,
        kMultiCyclePath = 7299,
        kPathList = 7301
    };
    enum PathKind { kFalse = 0, kMultiCycle = 1 };
    // The cycles a multicycle path may have: fewer than the engine's false path.
    static constexpr int kMinCycles = 1;
    static constexpr int kMaxCycles = 9999;

    explicit TCnsDlgPath(QWidget* parent = nullptr);
    ~TCnsDlgPath() override;

    QString GetHelpText() const override;
    bool RefreshPage() override;
    bool StorePage() override;
    bool OnSetActive() override;
    bool OnApply() override;

    void OnAdd();
    void OnChange();
    void OnDelete();

    // `a,b -- "all outputs or registers" (FALSE)`.
    static QString FormatPathEntry(const TCnsPathInfo& path);
    // The last dotted part of each name, joined by the separator.
    static QString JoinNames(const QStringList& names, QChar separator);
    // The record of a path-list entry; NULL for none.
    const TCnsPathInfo* GetPath(const QListWidgetItem* item) const;
    const QString& GetDesignPrefix() const { return m_designPrefix; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;

private:
    void BuildControls();
    bool FillFromList();
    bool FillToList();
    bool FillPointList(QListWidget* list, int direction, bool ports, bool registers);
    bool FillPathList();
    void ClearPathList();
    void InsertEntry(int row, std::unique_ptr<TCnsPathInfo> path);
    void RemoveEntry(int row);
    // The entry of a new path from the selected points; -1 appends, an
    // index from 0 up puts it in its sorted place.
    void AddPathEntry(int index);
    QStringList CollectSelected(const QListWidget* list) const;
    void SelectEntries(QListWidget* list, const QStringList& names);
    void ShowPathInfo(const TCnsPathInfo& path);
    void UpdateControls();
    void OnPathSelChange();
    void OnFromChecks();
    void OnToChecks();
    // The dialog's values taken; FALSE, with a message, when a multicycle
    // path's cycles are not a number from 1 to 9999.
    bool TakeValues();
    void MarkModified();
    QListWidget* List(int id) const;

    QListWidget* m_fromList;
    QListWidget* m_toList;
    QListWidget* m_pathList;
    QButtonGroup* m_pathKindGroup = nullptr;
    int m_pathKind = kFalse;
    double m_cycles = 0;
    bool m_cyclesValid = true;
    QString m_designPrefix;
    std::map<const QListWidgetItem*, std::unique_ptr<TCnsPathInfo>> m_records;
};
