#pragma once

#include "app/gui_util/TExpPropPage.h"
#include "flow/base/TOptionBindings.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QFrame;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class TFlowBar;
class TEnumOption;
class TIntOption;
class TOptionBase;
class TStringOption;

// A page of the flow bar or of a property sheet: it edits option objects in
// place, pushes them to the engine, fills a list of Tcl command lines that run
// the page and, in the flow bar, carries a row of buttons (Defaults, Run Flow,
// its own run button or Apply, Help) below its controls and an optional help
// text above them. A page's controls live in its body; LoadFromOptions and
// ApplyPage move values between options and controls explicitly
// (UpdateData, DoDataExchange).
class TFlowPage : public TExpPropPage {
    Q_OBJECT
public:
    explicit TFlowPage(const QString& title, QWidget* parent = nullptr);
    ~TFlowPage() override;

    const QString& GetTitle() const { return m_title; }

    // The page's window exists: its options are registered and its own
    // set-up runs (OnInitDialog). Called once, by the bar or the sheet.
    bool Create();
    bool IsCreated() const { return m_created; }

    virtual bool LoadFromOptions() = 0;
    virtual bool ApplyPage() = 0;
    virtual bool InitPage() { return true; }
    virtual bool IsReadyToRun() { return true; }
    virtual bool CanRunPage() { return false; }
    virtual bool IsReadyToRead() { return true; }
    virtual bool HasApplyButton(int style);
    virtual bool HasDefaults(int style);
    virtual bool GetRunButton(int style, QString& caption, int& commandId);
    virtual bool HasRunButton(int style);
    virtual bool HasRunFlowButton(int style);
    virtual bool ApplyToEngine(bool force) = 0;
    QString GetButtonTextAt(const QPoint& point) const;
    virtual int GetHelpTextHeight(int width, QWidget* parent = nullptr) const;
    virtual bool CreateButtons(int style);
    virtual void OnApplyButton();
    virtual void OnRunFlowButton();
    virtual void OnRunPageButton();
    virtual void OnReadButton();
    virtual bool GetCommands(QStringList& out);
    virtual void OnBeforeCommands() {}
    virtual void OnAfterCommands() {}
    virtual bool ShowControl(int id, bool show);
    static bool SetVisibleStyle(QWidget* window, bool show);
    virtual void OnHelpButton();
    // The bar's page rectangle, or inside a sheet its page area; (-1,-1,-1,-1)
    // when the page sits in neither.
    virtual QRect GetPageRect(QWidget* parent = nullptr) const;
    virtual void OnDefaultsButton();
    virtual void RegisterOptions();
    virtual void CommitConstraints(bool leaving) { Q_UNUSED(leaving); }
    void AddOption(TOptionBase* option);
    const std::vector<TOptionBase*>& GetOptions() const { return m_options; }
    // A page's own menu items in the bar's context menu; TRUE when it added
    // any and takes their commands.
    virtual bool AddContextMenuItems(QMenu* menu);
    // A command of a button or menu item; TRUE when the page took it.
    virtual bool OnCommand(int id);

    bool OnSetActive() override;
    bool OnKillActive() override { return true; }

    TFlowBar* GetFlowBar() const;
    bool IsInFlowBar() const { return GetFlowBar() != nullptr; }
    // Shows a page's own context menu with the bar's entries after it.
    void ExecWithBarMenu(QMenu& menu, const QPoint& globalPoint);
    bool IsInSheet() const { return GetSheet() != nullptr; }
    void SetFlowOwner(QObject* owner) { m_flowOwner = owner; }
    QObject* GetFlowOwner() const { return m_flowOwner; }
    void SetPageModified(bool modified);
    bool IsPageModified() const { return m_modified; }
    void UpdateFlowButtons();
    void EnablePage(bool enable);
    bool IsPageEnabled() const { return m_enabled; }
    bool RunPage();
    bool ActivatePage();
    bool EnableControl(int id, bool enable);
    QWidget* GetControl(int id) const { return m_controls.value(id); }
    QPushButton* GetButton(int commandId) const;
    const QList<QPushButton*>& GetButtons() const { return m_buttons; }

    // save: controls into options (and the page's own values); else back.
    void UpdateData(bool save);
    // The button row and frame for the common page size; the body of the
    // page's controls starts below the help text.
    void LayoutButtons(int width, int height);
    // The controls' size without help text: the page's dialog template.
    QSize GetTemplateSize() const;
    // The extended-help state the controls were last shifted for.
    int GetHelpLayoutState() const { return m_helpLayoutState; }
    // How far the controls sit below the top for the help text.
    int GetHelpOffset() const { return m_helpOffset; }
    void ShiftControls(int state, int offset);

protected:
    // The usual run button: one caption, running this page's own commands.
    static bool PageRunButton(const QString& label, QString& caption, int& commandId);
    virtual bool OnInitDialog();
    virtual void DoDataExchange(bool save);
    void resizeEvent(QResizeEvent* event) override;

    QWidget* Body() const { return m_body; }
    TOptionBindings& Bindings() { return m_bindings; }
    void RegisterControl(int id, QWidget* control);
    // Controls added to a layout, registered by id and bound to their option
    // (none for nullptr); a change of each reads the controls and marks the
    // page modified.
    QCheckBox* AddCheck(QBoxLayout* layout, int id, const QString& text, TIntOption* option);
    QLineEdit* AddEdit(QFormLayout* layout, int id, const QString& label, TStringOption* option);
    // A group box of radio buttons (id, text) whose ids are the option's values.
    QButtonGroup* AddRadios(QBoxLayout* layout, const QString& title,
                            const QList<QPair<int, QString>>& buttons, TIntOption* option,
                            bool horizontal = false);
    // The same for an enumeration, each button (id, text) standing for the
    // value of that name (case ignored): a group that offers some of the
    // values ticks and sets the right one, and none for the others.
    QButtonGroup* AddEnumRadios(QBoxLayout* layout, const QString& title,
                                const QList<QPair<int, QString>>& buttons, TEnumOption* option,
                                bool horizontal = false);
    QPushButton* AddButton(QBoxLayout* layout, int id, const QString& text);
    // The standard reaction to a control change: the controls are read and
    // the page is modified.
    virtual void OnControlChanged();

private:
    QPushButton* MakeButton(const QString& caption, int commandId);
    // The radios (id, text) with their values in the group.
    QButtonGroup* AddRadioGroup(QBoxLayout* layout, const QString& title,
                                const QList<QPair<int, QString>>& buttons, const QList<int>& values,
                                TIntOption* option, bool horizontal);

    QString m_title;
    bool m_modified = false;
    QPointer<QObject> m_flowOwner;
    QFrame* m_buttonRow = nullptr;
    QFrame* m_frame = nullptr;
    int m_helpLayoutState = 0;
    int m_helpOffset = 0;
    QList<QPushButton*> m_buttons; // creation order; nullptr for a gap
    bool m_enabled = true;
    bool m_created = false;
    std::vector<TOptionBase*> m_options;
    QWidget* m_body;
    QHash<int, QWidget*> m_controls;
    TOptionBindings m_bindings;
};
