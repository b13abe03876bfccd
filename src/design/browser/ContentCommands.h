#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QList>
#include <QString>

// The engine commands run on design contents through the executor. Each
// answers FALSE, and runs nothing, while the design is busy; design names go
// in as one word.

// The command with the content as its argument: an instance as
// "[list_design <design name> ]", any other content by its design name.
bool RunContentCommand(const TDalContentBase& content, const QString& command);
// One command for all instances among the contents; see RunCommandInView.
bool RunCommandOnInstances(const QList<const TDalContentBase*>& contents, const QString& command);

// RunContentCommand on each element in order until one fails; TRUE when none did.
template <class T> bool RunCommandForEach(const TDalContentArray<T>& contents, const QString& command) {
    for (const T* content : contents) {
        if (!RunContentCommand(*content, command)) {
            return false;
        }
    }
    return true;
}

// One command naming every instance of the array, all of which must lie in
// one view: "command u1 u2 ", inside push_design/pop_design of that view when
// another view is the present design. Instances of several views: an error
// line on the engine's error stream, nothing run, FALSE.
template <class T> bool RunCommandInView(const TDalContentArray<T>& contents, const QString& command) {
    QList<const TDalContentBase*> list;
    for (const T* content : contents) {
        list.append(content);
    }
    return RunCommandOnInstances(list, command);
}
