/*
 * Builds the output port page from text rows tied to TCnsPortInfo members, plus the transition and
 * placement rows shared with the Input page. It has no choice buttons, so it needs no exchange or
 * copy override of its own.
 */
#include "constraints/pages/TOutput.h"

TOutput::TOutput(QWidget* parent) : TCnsPortPage(kTemplateId, QStringLiteral("Output"), 1, parent) {
    // The controls are built here, once the object is a TOutput, so that virtual calls reach its
    // BuildFields.
    BuildControls(kTree, QStringLiteral("Output Ports:"), QStringLiteral("Output Constraints"));
}

void TOutput::BuildFields(QGridLayout* grid) {
    int row = 0;
    AddFieldRow(grid, row, kRequiredTime, &TCnsPortInfo::m_strRequiredTime, QStringLiteral("Required Time:"),
                QStringLiteral("ns"));
    AddFieldRow(grid, row, kLoad, &TCnsPortInfo::m_strOutputLoad, QStringLiteral("Load:"),
                QStringLiteral("pf"));
    AddFieldRow(grid, row, kFanout, &TCnsPortInfo::m_strOutputFanout, QStringLiteral("Fanout:"),
                QStringLiteral("loads"));
    AddTransitionRows(grid, row, kRise, kFall);
    AddPlacementRows(grid, row);
}

QString TOutput::GetHelpText() const {
    return QStringLiteral("Specify the output required time and ") +
           QStringLiteral("load characteristics for each output port. ") +
           QStringLiteral("By default, the output ports are unconstrained ") +
           QStringLiteral("with no load applied.");
}
