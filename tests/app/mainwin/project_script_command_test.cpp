/*
 * Checks the Tcl commands built for saving and restoring the script beside a project file.
 * Ordinary paths are compared as text, while a path full of Tcl's special characters is handed to
 * an interpreter to see what it reads back.
 */
#include "app/mainwin/ProjectScriptCommand.h"
#include "common/qt_printers.h"

#include <gtest/gtest.h>
#include <tcl.h>

namespace {

// "-no_design" only for the exact "TRUE"; the script beside the project, as
// one Tcl word that gives the path back unchanged.
TEST(ProjectScriptCommand, NoDesignOnlyForTrueAndTheScriptAsOneWord) {
    struct Case {
        const char* value;
        QString project;
        QString save;
        QString restore;
    };
    const Case cases[] = {
        {nullptr, "/p/top.hvp", "save_project_script /p/top.scr", "restore_project_script /p/top.scr"},
        {"TRUE", "/p/top.hvp", "save_project_script -no_design /p/top.scr",
         "restore_project_script -no_design /p/top.scr"},
        {"true", "/p/my proj.hvp", "save_project_script \"/p/my proj.scr\"",
         "restore_project_script \"/p/my proj.scr\""},
    };
    Tcl_Interp* interp = Tcl_CreateInterp();
    for (const Case& c : cases) {
        // The row with null must come first: it stands for variables that were never set, and
        // nothing unsets them once a later row has written them to this interpreter.
        if (c.value) {
            Tcl_SetVar(interp, "dont_save_design", c.value, TCL_GLOBAL_ONLY);
            Tcl_SetVar(interp, "dont_restore_design", c.value, TCL_GLOBAL_ONLY);
        }
        EXPECT_EQ(BuildSaveProjectScriptCommand(interp, c.project), c.save);
        EXPECT_EQ(BuildRestoreProjectScriptCommand(interp, c.project), c.restore);
    }
    // Tcl reads the script's path back exactly.
    const QString odd = QStringLiteral("/p/a [b] $c\\d/p.hvp");
    const QString command = BuildSaveProjectScriptCommand(interp, odd);
    const QString name = QStringLiteral("save_project_script ");
    ASSERT_TRUE(command.startsWith(name));
    // With the command name replaced by "set c", the interpreter parses the path and returns it.
    // Badly quoted, the space would give set too many arguments, and [b] would run as a command.
    const QByteArray script = ("set c " + command.mid(name.size())).toUtf8();
    ASSERT_EQ(Tcl_Eval(interp, script.constData()), TCL_OK);
    EXPECT_EQ(QString::fromUtf8(Tcl_GetStringResult(interp)), "/p/a [b] $c\\d/p.scr");
    Tcl_DeleteInterp(interp);
}

} // namespace
