#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/toolframe/TDalFileFilters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(FileFilters, SaveModeAppendsTheSelectedExtensionOnlyToNamesWithoutOne) {
    EXPECT_EQ(AppendFilterExtension("top", "*.vhd"), "top.vhd");
    EXPECT_EQ(AppendFilterExtension("top.", "*.vhd"), "top.vhd");
    EXPECT_EQ(AppendFilterExtension("top.v", "*.vhd"), "top.v");
    EXPECT_EQ(AppendFilterExtension("top", "*.vhdl;*.vhd"), "top.vhdl");
    EXPECT_EQ(AppendFilterExtension("top", "*.*"), "top.*");
}

TEST(FileFilters, AllTemplatesButTheFirstThenConstraintHistoryAndAllFiles) {
    std::vector<std::unique_ptr<THVRMultiDocTemplate>> owned;
    QList<THVRMultiDocTemplate*> templates;
    using namespace THVRTemplateStrings;
    for (int id : {InputFiles, Vhdl, Vhdl, History, ReportFiles}) {
        owned.push_back(std::make_unique<THVRMultiDocTemplate>(id, THVRTemplateStrings::ForId(id), nullptr,
                                                               nullptr, nullptr));
        templates.append(owned.back().get());
    }
    const TDalFileFilterList all = BuildFileFilters(templates, true, nullptr);
    QStringList descriptions;
    for (const auto& filter : all.filters) {
        descriptions.append(filter.description);
    }
    EXPECT_EQ(descriptions,
              QStringList({"VHDL Files (*.vhdl;*.vhd;*.hdl,*.vho)", "Report Files (*.sum)",
                           "Constraint Files (*.ctr; *.tcl)", "History Files (*.his)", "All Files (*.*)"}));
    EXPECT_EQ(all.filters.first().pattern, "*.vhdl;*.vhd;*.hdl;*.vho");

    const TDalFileFilterList one = BuildFileFilters(templates, true, templates[4]);
    ASSERT_EQ(one.filters.size(), 2);
    EXPECT_EQ(one.filters[0].pattern, "*.sum");
    EXPECT_EQ(one.selected, 0);
}

// Qt shows a filter as its text and filters by the last parenthesised list:
// the caption appears once, with the patterns the dialog really uses.
TEST(FileFilters, DialogFiltersShowTheCaptionOnceWithQtsPatternList) {
    struct Case {
        TDalFileFilter filter;
        const char* dialog;
    } cases[] = {
        {{"Constraint Files (*.ctr; *.tcl)", "*.ctr;*.tcl"}, "Constraint Files (*.ctr *.tcl)"},
        {{"VHDL Files (*.vhdl;*.vhd;*.hdl,*.vho)", "*.vhdl;*.vhd;*.hdl;*.vho"},
         "VHDL Files (*.vhdl *.vhd *.hdl *.vho)"},
        {{"History Files (*.his)", "*.his"}, "History Files (*.his)"},
        {{"All Files (*.*)", "*.*"}, "All Files (*.*)"},
        {{"Schematic", "*.sch"}, "Schematic (*.sch)"},
        {{"Notes (draft) and more", "*.txt"}, "Notes (draft) and more (*.txt)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter.ToDialogFilter(), c.dialog) << c.filter.description.toStdString();
}

} // namespace
