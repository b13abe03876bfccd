#pragma once

// The kinds of tool messages.
enum TDalMessageKind {
    DalMsgWhoAreYou = 1,
    DalMsgWhoAreYou2 = 2,
    DalMsgOpenFile = 3,
    DalMsgSelect = 5,
    DalMsgClearSelection = 6,
    DalMsgHighlightPath = 7,
    DalMsgDesignChanged = 12,
    DalMsgDesignChanging = 13,
    DalMsgChangedSubcode3 = 14,
    DalMsgChangedSubcode1 = 15,
    DalMsgChangedSubcode9 = 16,
    DalMsgAttachWindow = 101,
    DalMsgDetachWindow = 104,
    DalMsgConstraintEvent = 151,
    DalMsgObjectChanged = 160,
    DalMsgChangedSubcode4 = 161,
    DalMsgChangedSubcode5 = 162,
    DalMsgChangedSubcode6 = 163,
    DalMsgChangedSubcode7 = 164,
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
