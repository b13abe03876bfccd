#pragma once

#include "constraint_pages/DemoDesignFixture.h"
#include "constraints/tree/TCnsTreeNodes.h"

#include <QMap>
#include <QStringList>

// The key of the demonstration design's FIFO view.
inline const QString kFifo = QStringLiteral(".work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl");

class TCnsTreePage;
class TGuiBrowserNode;
class cstr;
class cstr_table;

// The demonstration design read, with what the Module and Signal page tests
// do as a designer does: clicking tree nodes, and looking into the engine's
// constraint tables.
class TreePageTest : public DemoDesignTest {
protected:
    void SetUp() override;

    // The node under the page's root reached by these names (an instance by
    // its instance name), opened on the way; fails the test when missing.
    static TGuiBrowserNode* Node(TCnsTreePage& page, const QStringList& names);
    // A click on the node's item (Ctrl adds it to the selection), then the
    // tree's notice delivered.
    static void ClickNode(TCnsTreePage& page, TGuiBrowserNode* node, bool add = false);
    static bool IsChecked(const TCnsTreePage& page, int id);
    // The texts of the page's labels, check boxes and group boxes.
    static QStringList ControlTexts(const QWidget& page);
    static QString Text(const TCnsTreePage& page, int id);

    // The table's attribute records of an object: name to value, "deleted"
    // for a record marked deleted (when asked for).
    static QMap<QString, QString> Records(const cstr_table& table, const QString& key,
                                          bool withDeleted = false);
    // A record as the engine would have filed it, unmodified.
    static cstr* AddRecord(cstr_table& table, const QString& key, const char* attribute, const char* value);
    // One record per attribute, in the order of the names.
    static void AddRecords(cstr_table& table, const QString& key, const QMap<QString, QString>& attributes);
    // The echoed command lines of the test that name the object (as it is,
    // or braced as one Tcl word).
    QStringList EchoedFor(const QString& key) const;
};
