#pragma once

#include "constraint_pages/DemoDesignFixture.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class TCnsPortPage;
class TGuiBrowserNode;

// One thing the user does on an Input or Output page, or one record the
// engine's port table holds before the page shows.
struct TPortStep {
    enum Kind { kClick, kCtrlClick, kType, kPad, kRadio, kDelete, kRefresh, kTable } kind;
    int id = 0;
    // The node's path of names for a click ("u_fifo/din[7:0]"), the typed
    // text, the pad cell, or "object attribute value" for the table.
    const char* text = "";
};
TPortStep Pick(const char* path);
TPortStep CtrlPick(const char* path);
TPortStep Type(int id, const char* text);
TPortStep Pad(const char* cell);
TPortStep Radio(int id);
TPortStep Delete();
TPortStep Refresh();
TPortStep Table(const char* objectAttributeValue);

using TRecordTexts = QMap<QString, QString>;

// The Input and Output pages on a design the engine has read, driven as the
// user drives them, and the port table they store into.
class PortPageTest : public DemoDesignTest {
protected:
    // The page of that direction (0 Input, 1 Output), shown as the flow bar shows it.
    static std::unique_ptr<TCnsPortPage> MakePage(int direction);
    // The node of a path of names below the root; an instance is named without its view.
    static TGuiBrowserNode* FindNode(const TCnsPortPage& page, const QString& path);
    // A table step needs no page.
    void Run(TCnsPortPage* page, const TPortStep& step);
    // An edit's text, a combo box's choice, a button's "checked" or "unchecked".
    static QString Text(const TCnsPortPage& page, int id);
    // The key of an object of the top view, or the key itself when it starts with '.'.
    QString Key(const QString& object) const;
    void Store(const QString& object, const char* attribute, const char* value);
    // The key's attribute records by name: their value, or "deleted".
    TRecordTexts Records(const QString& object) const;
    // Empty tables for the present design.
    void ResetTables();
};
