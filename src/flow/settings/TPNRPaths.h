#pragma once

#include "app/gui_util/TPropertyPage.h"
#include "flow/base/TOptionBindings.h"
#include "options/TAltPnrOptions.h"
#include "options/TLatticePnrOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TXiPnrOptions.h"

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;
class TOptionBaseClass;
class TOptions;
class TStringOption;

// "Place && Route Paths": per vendor the folder of its executables and the
// environment-variable form it can be derived from. The page edits its own
// copies of the four vendor groups; committing copies them into the main
// frame's options, keeps them in the user settings and pushes the folders to
// the engine. Folders are kept unquoted: commands quote them as they need.
class TPNRPaths : public TPropertyPage {
    Q_OBJECT
public:
    enum Vendor { kAltera, kQuartus, kXilinx, kLattice, kVendorCount };
    static const QString kTitle;

    explicit TPNRPaths(QWidget* parent = nullptr);

    // Takes the sheet's option copy (not owned) and copies its vendor groups.
    void SetOptions(TOptions* options);
    // save: the controls into the page's groups; else back.
    void UpdateData(bool save);
    // The page's groups go back into the sheet's copy.
    void OnOK() override;
    bool OnApply() override;
    // Into the main frame's options, the user settings and the engine.
    void Commit();

    void OnAuto(Vendor vendor);
    void OnBrowse(Vendor vendor);
    // Each "Auto" button is enabled while its variable text is not empty.
    void UpdateAutoButtons();

    QLineEdit* GetExecPathEdit(Vendor vendor) const { return m_rows[vendor].execEdit; }
    QLineEdit* GetEnvVariableEdit(Vendor vendor) const { return m_rows[vendor].envEdit; }
    QPushButton* GetAutoButton(Vendor vendor) const { return m_rows[vendor].autoButton; }
    QToolButton* GetBrowseButton(Vendor vendor) const { return m_rows[vendor].browse; }
    TStringOption& GetExecPath(Vendor vendor) const { return *m_rows[vendor].execPath; }

private:
    struct TVendorRow {
        TOptionBaseClass* group = nullptr;
        TStringOption* execPath = nullptr;
        TStringOption* envVariable = nullptr;
        QLineEdit* execEdit = nullptr;
        QLineEdit* envEdit = nullptr;
        QToolButton* browse = nullptr;
        QPushButton* autoButton = nullptr;
    };

    void BuildRow(Vendor vendor, const QString& title);
    void OnControlChanged();

    TAltPnrOptions m_altera;
    TQuartusPnrOptions m_quartus;
    TXiPnrOptions m_xilinx;
    TLatticePnrOptions m_lattice;
    std::array<TVendorRow, kVendorCount> m_rows;
    TOptionBindings m_bindings;
    TOptions* m_options = nullptr;
};
