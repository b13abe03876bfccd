/*
 * Checks how file dialogs get their filters and how a typed name gets its extension. Document
 * templates go into BuildFileFilters, which yields a list of captions with patterns and the index
 * of the preselected one. ToDialogFilter turns one entry into the text for Qt, and
 * AppendFilterExtension completes a name from the chosen pattern. The cases use plain strings and
 * templates without factories, so no dialog opens.
 */
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/toolframe/TDalFileFilters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A trailing "." counts as no extension and is not doubled: "top." becomes "top.vhd". With several
// patterns the first one supplies the extension, so "*.vhdl;*.vhd" gives "top.vhdl".
TEST(FileFilters, SaveModeAppendsTheSelectedExtensionOnlyToNamesWithoutOne) {
    EXPECT_EQ(AppendFilterExtension("top", "*.vhd"), "top.vhd");
    EXPECT_EQ(AppendFilterExtension("top.", "*.vhd"), "top.vhd");
    EXPECT_EQ(AppendFilterExtension("top.v", "*.vhd"), "top.v");
    EXPECT_EQ(AppendFilterExtension("top", "*.vhdl;*.vhd"), "top.vhdl");
}

// Only the file name's own "." counts; "All Files" keeps the name as typed.
TEST(FileFilters, FolderNamesAndAllFilesLeaveTheExtensionAlone) {
    // In "/home/first.last/top" the last "." stands before the last "/", so the name still counts
    // as having no extension and gets one.
    struct Case {
        const char* name;
        const char* pattern;
        const char* saved;
    } cases[] = {
        {"/home/first.last/top", "*.vhd", "/home/first.last/top.vhd"},
        {"/home/me/.local/work/top", "*.v;*.veri", "/home/me/.local/work/top.v"},
        {"/home/first.last/top.v", "*.vhd", "/home/first.last/top.v"},
        {"/home/first.last/top.", "*.vhd", "/home/first.last/top.vhd"},
        {"top", "*.*", "top"},
        {"/home/first.last/top", "*.*", "/home/first.last/top"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendFilterExtension(c.name, c.pattern), c.saved) << c.name << " " << c.pattern;
}

// Save As offers the document's own kind first, so a Verilog text typed as
// "top" is not saved as VHDL.
TEST(FileFilters, SaveModeSelectsTheDocumentsOwnKind) {
    // Owns the templates while the list below holds plain pointers to them. Growing the vector
    // moves the unique_ptrs, not the templates, so those pointers stay valid.
    std::vector<std::unique_ptr<THVRMultiDocTemplate>> owned;
    QList<THVRMultiDocTemplate*> templates;
    using namespace THVRTemplateStrings;
    for (int id : {InputFiles, Vhdl, Verilog, Tcl}) {
        owned.push_back(std::make_unique<THVRMultiDocTemplate>(id, THVRTemplateStrings::ForId(id), nullptr,
                                                               nullptr, nullptr));
        templates.append(owned.back().get());
    }
    // Indexes follow the loop above: 0 is InputFiles, 1 Vhdl, 2 Verilog, 3 Tcl. With the
    // InputFiles template the name's extension decides, whatever its case ("run.TCL" selects TCL).
    // A name without an extension, or no template and no name, falls back to "All Files".
    struct Case {
        THVRMultiDocTemplate* docTemplate;
        const char* name;
        const char* selected;
    } cases[] = {
        {templates[2], "", "Verilog Files (*.v;*.veri;*.h;*.ver;*.vo)"},
        {templates[1], "/home/first.last/top.vhd", "VHDL Files (*.vhdl;*.vhd;*.hdl,*.vho)"},
        {templates[0], "/home/first.last/top.v", "Verilog Files (*.v;*.veri;*.h;*.ver;*.vo)"},
        {templates[0], "/home/first.last/run.TCL", "TCL Files (*.tcl;*.scr)"},
        {templates[0], "/home/first.last/notes", "All Files (*.*)"},
        {nullptr, "", "All Files (*.*)"},
    };
    for (const Case& c : cases) {
        const TDalFileFilterList list = BuildFileFilters(templates, false, c.docTemplate, c.name);
        // Stops on a negative index, for which value() would return an empty filter and hide the
        // real cause.
        ASSERT_GE(list.selected, 0);
        EXPECT_EQ(list.filters.value(list.selected).description, c.selected) << c.name;
    }
}

TEST(FileFilters, AllTemplatesButTheFirstThenConstraintHistoryAndAllFiles) {
    std::vector<std::unique_ptr<THVRMultiDocTemplate>> owned;
    QList<THVRMultiDocTemplate*> templates;
    using namespace THVRTemplateStrings;
    // Vhdl is there twice to show that equal kinds give one entry, and History stands before
    // ReportFiles to show that its filter still moves behind the constraint files.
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
    // The caption has a comma between "*.hdl" and "*.vho", but the pattern must separate them with
    // ";" like the others.
    EXPECT_EQ(all.filters.first().pattern, "*.vhdl;*.vhd;*.hdl;*.vho");

    // Naming a template narrows the list to its own filter and "All Files", with its own one
    // selected.
    const TDalFileFilterList one = BuildFileFilters(templates, true, templates[4]);
    ASSERT_EQ(one.filters.size(), 2);
    EXPECT_EQ(one.filters[0].pattern, "*.sum");
    EXPECT_EQ(one.selected, 0);
}

// Qt shows a filter as its text and filters by the last parenthesised list:
// the caption appears once, with the patterns the dialog really uses.
TEST(FileFilters, DialogFiltersShowTheCaptionOnceWithQtsPatternList) {
    // A caption without a list gets one from the pattern ("Schematic"). Parentheses that hold no
    // patterns, as in "Notes (draft) and more", are part of the caption and stay.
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
