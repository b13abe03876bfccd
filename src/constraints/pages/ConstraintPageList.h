#pragma once

#include <vector>

class QWidget;
class TCnsPageBase;
class TGlobalConOptions;

// One page of the flow bar's Constraints tab: its tab title and its maker,
// which hands it the "Global Constraints" group.
struct TCnsPageMaker {
    const char* title;
    TCnsPageBase* (*make)(TGlobalConOptions* group, QWidget* parent);
};

// The Constraints tab's pages in their order (Global, Clock, Input, Output,
// Signal, Module, Path, Report); a page joins the tab with one line here.
const std::vector<TCnsPageMaker>& ConstraintPageMakers();
