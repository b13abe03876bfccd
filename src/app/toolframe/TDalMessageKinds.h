#pragma once

// The kinds of tool messages.
enum TDalMessageKind {
    DalMsgWhoAreYou = 1,
    DalMsgWhoAreYou2 = 2,
    DalMsgOpenFile = 3,
    DalMsgSelect = 5,
    DalMsgClearSelection = 6,
    DalMsgHighlightPath = 7,
    // The design changed as a whole (engine after-change subcodes 0 and 2),
    // or is about to change.
    DalMsgDesignChanged = 12,
    DalMsgDesignChanging = 13,
    // Done changes of the engine's subcodes: a library loaded (3); a new
    // present design, or an object removed (1); constraint attributes set (9).
    DalMsgLibrariesChanged = 14,
    DalMsgPresentDesignChanged = 15,
    DalMsgConstraintAttributesChanged = 16,
    DalMsgAttachWindow = 101,
    DalMsgDetachWindow = 104,
    DalMsgConstraintEvent = 151,
    DalMsgObjectChanged = 160,
    // Done edits of the engine's subcodes 4 to 8: instances grouped, then
    // ungrouped; unmapped, unfolded or connected to a port; NOOPT or
    // DONT_TOUCH marked; an object renamed (old name as the text).
    DalMsgGrouped = 161,
    DalMsgUngrouped = 162,
    DalMsgStructureEdited = 163,
    DalMsgMarksChanged = 164,
    DalMsgRenamed = 165,
    DalMsgConstraintsApplied = 170,
    DalMsgShowHdlSource = 200,
    DalMsgSelectAtSource = 201,
    DalMsgOpenHdlFile = 202,
    DalMsgCrossProbeCorbel = 203,
    DalMsgCrossProbeSourceQuillet = 204,
    DalMsgCrossProbeObjectsQuillet = 205,
    DalMsgBrowserDisplayChanged = 210
};
