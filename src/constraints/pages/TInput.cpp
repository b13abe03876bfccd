/*
 * Builds the input port fields and adds a two-way drive choice to what the port page base already
 * handles. The text rows are tied to TCnsPortInfo members, while the choice is a bool that this
 * class must exchange and copy itself. A click reads the controls first, then marks the record and
 * the page as changed.
 */
#include "constraints/pages/TInput.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

TInput::TInput(QWidget* parent) : TCnsPortPage(kTemplateId, QStringLiteral("Input"), 0, parent) {
    // Called from this constructor because the overrides of TInput are not yet in effect while the
    // base constructor runs.
    BuildControls(kTree, QStringLiteral("Input Ports:"), QStringLiteral("Input Constraint"));
}

void TInput::BuildFields(QGridLayout* grid) {
    int row = 0;
    AddFieldRow(grid, row, kArrivalTime, &TCnsPortInfo::m_strArrivalTime, QStringLiteral("Arrival Time:"),
                QStringLiteral("ns"));
    m_driveChoice = new QButtonGroup(this);
    auto* infinite = new QRadioButton(QStringLiteral("Infinite Drive"), Body());
    auto* given = new QRadioButton(QStringLiteral("Input Drive"), Body());
    RegisterControl(kInfiniteDrive, infinite);
    RegisterControl(kInputDrive, given);
    m_driveChoice->addButton(infinite, kInfinite);
    m_driveChoice->addButton(given, kGiven);
    // Checked before the group is connected, so the starting choice is not taken for an edit.
    infinite->setChecked(true);
    grid->addWidget(infinite, row++, 0, 1, 3);
    AddFieldRow(grid, row, kDriveValue, &TCnsPortInfo::m_strInputDrive, given, QString());
    connect(m_driveChoice, &QButtonGroup::idClicked, this, &TInput::OnDriveChanged);
    AddFieldRow(grid, row, kMaxLoad, &TCnsPortInfo::m_strInputMaxLoad, QStringLiteral("Max Input Load:"),
                QStringLiteral("pf"));
    AddFieldRow(grid, row, kMaxFanout, &TCnsPortInfo::m_strInputMaxFanout,
                QStringLiteral("Max Input Fanout:"), QStringLiteral("loads"));
    AddTransitionRows(grid, row, kRise, kFall);
    AddPlacementRows(grid, row);
}

QString TInput::GetHelpText() const {
    return QStringLiteral("Specify the input required time ") +
           QStringLiteral("and load characteristics for each input ") +
           QStringLiteral("port. By default, the input ports are ") +
           QStringLiteral("unconstrained with no load applied. ");
}

// The drive value can be typed only for "Input Drive".
void TInput::DoDataExchange(bool save) {
    TCnsPortPage::DoDataExchange(save);
    bool& infinite = Values().m_bInfiniteDrive;
    if (save) {
        // Anything but kGiven counts as infinite, including the -1 that checkedId gives when no
        // button is checked.
        infinite = m_driveChoice->checkedId() != kGiven;
        return;
    }
    {
        const QSignalBlocker blocker(m_driveChoice);
        m_driveChoice->button(infinite ? kInfinite : kGiven)->setChecked(true);
    }
    EnableControl(kDriveValue, !infinite);
}

void TInput::CopyPageValues(const TCnsPortInfo& from, TCnsPortInfo& to) const {
    TCnsPortPage::CopyPageValues(from, to);
    // The bool has no text row, so it would be lost in a copy without this line.
    to.m_bInfiniteDrive = from.m_bInfiniteDrive;
}

void TInput::OnDriveChanged() {
    UpdateData(true);
    SetEdited(true);
    // Uses the value just read: clicking "Input Drive" gives id 1, the bool turns false and the
    // value field opens.
    EnableControl(kDriveValue, !GetValues().m_bInfiniteDrive);
    SetPageModified(true);
}
