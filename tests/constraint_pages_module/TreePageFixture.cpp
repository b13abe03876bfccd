/*
 * Gives page tests their hands and eyes on the demonstration design: clicks on tree nodes, the
 * state of a page's controls, and the records in the engine's constraint tables. SetUp reads the
 * design and finds the constraint API first, so test bodies can use api at once. Node turns names
 * into a tree node and ClickNode clicks it with a real mouse event. AddRecord files records behind
 * a page's back; Records and EchoedFor read back what a table holds and which commands were
 * echoed.
 */
#include "TreePageFixture.h"

#include "constraints/api/TConsApi.h"
#include "constraints/api/TableAttributes.h"
#include "constraints/pages/TCnsTreePage.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiHierTreeNodes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

void TreePageTest::SetUp() {
    DemoDesignTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it is checked here
    // before the design is read.
    ASSERT_FALSE(HasFatalFailure());
    ReadDemoDesign();
    api = TConsApi::Find();
    ASSERT_NE(api, nullptr);
}

namespace {

QString NodeName(const TGuiBrowserNode* node) {
    // An instance is matched by its instance name, so "u_fifo" finds the FIFO whatever its view is
    // called.
    if (const auto* instance = dynamic_cast<const TGuiHierTreeInstNode*>(node))
        return instance->GetInstanceName();
    return node->GetName();
}

} // namespace

TGuiBrowserNode* TreePageTest::Node(TCnsTreePage& page, const QStringList& names) {
    TGuiBrowserNode* node = page.GetRoot();
    for (const QString& name : names) {
        if (node == nullptr)
            break;
        // A hierarchy node without children may just not have been filled yet, so it is populated
        // before its children are searched.
        if (!node->HasChildren())
            if (auto* hier = dynamic_cast<TGuiHierTreeNode*>(node))
                hier->Populate();
        TGuiBrowserNode* found = nullptr;
        for (TGuiBrowserNode* child : node->GetChildren())
            if (NodeName(child) == name)
                found = child;
        // With no match this is null and the next round ends the walk; among children of equal
        // name the last one wins.
        node = found;
    }
    EXPECT_NE(node, nullptr) << names.join('/').toStdString();
    return node;
}

void TreePageTest::ClickNode(TCnsTreePage& page, TGuiBrowserNode* node, bool add) {
    ASSERT_NE(node, nullptr);
    TGuiBrowserCtrl* tree = page.GetTree();
    // An item under a collapsed parent has no visible rectangle to click. Only the direct parent
    // is expanded here.
    if (node->GetParent() != nullptr)
        if (QTreeWidgetItem* parent = tree->GetItem(node->GetParent()))
            parent->setExpanded(true);
    QCoreApplication::processEvents();
    QTreeWidgetItem* item = tree->GetItem(node);
    ASSERT_NE(item, nullptr) << node->GetName().toStdString();
    // The click position is taken in viewport coordinates, so the item must be scrolled into view
    // first.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                      tree->visualItemRect(item).center());
    QCoreApplication::processEvents();
}

bool TreePageTest::IsChecked(const TCnsTreePage& page, int id) {
    return qobject_cast<QCheckBox*>(page.GetControl(id))->isChecked();
}

QStringList TreePageTest::ControlTexts(const QWidget& page) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts << label->text();
    for (const QCheckBox* check : page.findChildren<QCheckBox*>())
        texts << check->text();
    for (const QGroupBox* group : page.findChildren<QGroupBox*>())
        texts << group->title();
    return texts;
}

QString TreePageTest::Text(const TCnsTreePage& page, int id) {
    return qobject_cast<QLineEdit*>(page.GetControl(id))->text();
}

QMap<QString, QString> TreePageTest::Records(const cstr_table& table, const QString& key, bool withDeleted) {
    QMap<QString, QString> records;
    cstr_list* list = nullptr;
    if (!table.Lookup(key.toUtf8().constData(), list) || list == nullptr)
        return records;
    // The map has one entry per attribute name, so a later record of the same name replaces an
    // earlier one.
    for (auto* node = list->GetHeadNode(); node != nullptr; node = node->next)
        if (auto* record = dynamic_cast<cstr*>(node->value); record && (withDeleted || !record->IsDeleted()))
            records.insert(QString::fromUtf8(record->GetAttributeName().c_str()),
                           record->IsDeleted() ? QStringLiteral("deleted")
                                               : QString::fromUtf8(record->GetValue().c_str()));
    return records;
}

cstr* TreePageTest::AddRecord(cstr_table& table, const QString& key, const char* attribute,
                              const char* value) {
    const QByteArray name = key.toUtf8();
    auto* record = new cstr(name.constData(), attribute, value, "-view");
    record->SetModified(false);
    ObjectRecords(table, name).AddTail(record);
    return record;
}

void TreePageTest::AddRecords(cstr_table& table, const QString& key,
                              const QMap<QString, QString>& attributes) {
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        AddRecord(table, key, it.key().toUtf8().constData(), it.value().toUtf8().constData());
}

QStringList TreePageTest::EchoedFor(const QString& key) const {
    QStringList lines;
    // The blanks or braces around the key keep it from matching inside a longer one: ".work.top"
    // does not find ".work.top2".
    for (const QString& line : EchoedLines())
        if (line.contains(QLatin1Char(' ') + key + QLatin1Char(' ')) ||
            line.contains(QStringLiteral(" {") + key + QStringLiteral("} ")))
            lines << line;
    return lines;
}
