#pragma once

#include "flow/base/TFlowPage.h"
#include "flow/base/TOptionBindings.h"

#include <QList>
#include <list>
#include <utility>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class THtmlButton;
class TDeviceOptions;
class TDeviceSettingsCtrl;
class TOptions;

// The common base of the technology pages and the wizard's device page: the
// technology tree bound to the Device options "Current Manufacturer" and
// "Current Family", the technology's logo, the option controls that suit the
// technology's form (laid out in rows and column pairs inside the page's
// group box) and the "Load Library" run button. Derived pages name the
// controls of each form; a control is exchanged with its option only while
// it is shown.
class TDeviceSettingsBase : public TFlowPage {
    Q_OBJECT
public:
    // The controls a form shows, by the part they play in the layout. The
    // paired group begins with its label.
    struct TFormControls {
        QList<QWidget*> checks;
        QList<QWidget*> edits;
        QList<QWidget*> editLabels;
        QList<QWidget*> combos;
        QList<QWidget*> comboLabels;
        QList<QWidget*> paired;
        QList<QWidget*> fixed;
    };
    // What a change of technology changed.
    enum ChangeKind { kNoChange = 0, kFormChanged = 1, kSameForm = 2, kRelayout = 3 };
    // The page's form before any technology, and when marked for a full relayout.
    static constexpr int kNoForm = -2;
    static constexpr int kRelayoutForm = -1;

    // asicAllowed: the tree offers ASIC technologies too.
    TDeviceSettingsBase(bool asicAllowed, const QString& title, QWidget* parent = nullptr);
    ~TDeviceSettingsBase() override;

    // The options the page edits; before the page is shown.
    void SetOptions(TOptions* options);
    // The current technology's library: the flow's target library.
    QString GetTargetLibraryName() const;
    bool IsAsicTarget() const;

    bool LoadFromOptions() override;
    bool ApplyPage() override;
    bool InitPage() override;
    bool IsReadyToRun() override { return IsTechnologyValid(); }
    bool CanRunPage() override { return IsTechnologyValid(); }
    bool IsReadyToRead() override { return IsTechnologyValid(); }
    bool GetRunButton(int style, QString& caption, int& commandId) override;
    bool ApplyToEngine(bool force) override;
    // "load_library <library>" of the current technology.
    bool GetCommands(QStringList& out) override;
    void CommitConstraints(bool leaving) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    // TRUE when some form of the catalogue shows controls of this page.
    virtual bool HasDynamicControls();
    virtual int CountDynamicControls(int form);
    virtual void HideDynamicControls() = 0;
    // Shows the fixed group (unless countOnly); the rows it takes.
    virtual int ShowFixedControls(const QList<QWidget*>& group, bool countOnly);
    virtual void GetControlsForForm(int form, TFormControls& out) = 0;
    // Remembers what OnTechnologyChanged compares.
    virtual void SaveListState() = 0;
    // Follows a technology: form, Current Manufacturer and Family, lists and
    // layout; the change kind.
    virtual int UpdateTechnology(const QString& manufacturer, const QString& family, bool force) = 0;
    virtual void OnTechnologyChanged(int kind) = 0;
    virtual bool HasExcludeGates() { return false; }

    int GetForm() const { return m_form; }
    TDeviceSettingsCtrl* GetTree() const { return m_tree; }
    THtmlButton* GetLogo() const { return m_logo; }
    QGroupBox* GetGroupBox() const { return m_groupBox; }
    QGridLayout* GetGrid() const { return m_grid; }
    // The rows the last layout gave the group box.
    int GetLayoutRows() const { return m_layoutRows; }
    // A technology is selected: the wizard may go on.
    bool IsNextAllowed() const { return m_nextAllowed; }

signals:
    // The wizard's Next button follows the tree's selection.
    void nextAllowedChanged(bool allowed);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;
    // Places the form's controls inside the group box and gives the logo the
    // technology's page and logo.
    void LayoutForForm(int form);
    // The fixed group's place, from the given row.
    virtual void PlaceFixedControls(const QList<QWidget*>& group, int firstRow);
    // After the controls were saved to the options: the number check of
    // the Device group, unless the user is still typing.
    virtual void OnControlsSaved();

    // The controls' options, once the page has its options.
    virtual void BindControls() = 0;
    // A control exchanged with its option while it is shown.
    template <class Control, class Option> void BindShown(Control* control, Option* option) {
        m_shownBindings.emplace_back(control, TOptionBindings());
        m_shownBindings.back().second.Bind(control, option);
    }
    // A change of the control reads the controls and marks the page
    // modified; an edit's number is checked when the user leaves it.
    void WatchChanges(QWidget* control);
    void OnOptionControlChanged(QWidget* control);
    // The page's own controls: hidden until a form shows them.
    template <class Control> Control* AddDynamic(int id, Control* control) {
        RegisterControl(id, control);
        control->setObjectName(QString::number(id));
        control->hide();
        return control;
    }
    QLabel* AddLabel(int id, const QString& text);
    // Option controls in the group box, their changes watched.
    QComboBox* AddList(int id, const QStringList& items = {});
    QLineEdit* AddField(int id);
    QCheckBox* AddSwitch(int id, const QString& text);
    // The excludable-gates list and its label, laid out after the check
    // boxes while HasExcludeGates.
    void SetExcludeGateControls(QLabel* label, QListWidget* list);

    // The change being handled names another technology than the one the
    // page or the Device options had: their device choices start afresh.
    bool IsNewTechnology() const { return m_newTechnology; }
    // The technology the page's controls were last laid out for (exact
    // text): the two pages share the Device options, so each remembers its own.
    bool IsShowing(const QString& manufacturer, const QString& family) const {
        return m_shownManufacturer == manufacturer && m_shownFamily == family;
    }
    // The page takes the form; the change kind: a full relayout when marked
    // for one, unchangedKind for the same form unless forced, else a changed form.
    int FollowForm(int form, bool force, int unchangedKind);
    // The page follows the technology, and the Device options name it.
    void SetShowing(const QString& manufacturer, const QString& family);
    TOptions* Options() const { return m_options; }
    TDeviceOptions* Device() const { return m_device; }
    bool IsTyping() const { return m_typing; }

    int m_form = kNoForm;
    bool m_asicAllowed;

private:
    void BuildControls();
    bool IsTechnologyValid();
    void ApplyTreeSelection(bool force);
    void NotifyTechnologyState();
    void OnSelChangedTree();
    void OnRunWizardAtStartup();
    // The height of a row of the group box.
    int LineHeight() const;
    void ClearGrid();
    int PlaceRows(const QList<QWidget*>& labels, const QList<QWidget*>& controls, int firstRow);
    int PlacePairedGroup(const QList<QWidget*>& paired, int firstRow);
    void PlaceControl(QWidget* control, int row, int column, int columnSpan = 1);

    TOptions* m_options = nullptr;
    TDeviceOptions* m_device = nullptr;
    TDeviceSettingsCtrl* m_tree;
    THtmlButton* m_logo;
    QLabel* m_logoSibling;
    QGroupBox* m_groupBox;
    QGridLayout* m_grid;
    QCheckBox* m_runWizard;
    QLabel* m_excludeLabel = nullptr;
    QListWidget* m_excludeList = nullptr;
    std::list<std::pair<QWidget*, TOptionBindings>> m_shownBindings;
    TOptionBindings m_wizardBinding;
    int m_layoutRows = 0;
    bool m_nextAllowed = false;
    bool m_quietTree = false;
    bool m_typing = false;
    bool m_typedUnchecked = false;
    bool m_newTechnology = false;
    QString m_shownManufacturer;
    QString m_shownFamily;
};
