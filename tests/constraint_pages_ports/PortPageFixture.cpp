/*
 * Plays small step records as real GUI events on a constraint page and reads back what the page
 * shows and what the port table holds. The free functions build steps and Run plays one, looking
 * up browser rows through FindNode, while a kTable step goes to Store and bypasses the page. Key
 * turns object names into table keys, so Store and Records address the same entry. The tables are
 * reached through the fixture's api pointer, and ResetTables has to come before records are
 * seeded, because it rebuilds the tables they are put into.
 */
#include "PortPageFixture.h"

#include "constraints/api/TConsApi.h"
#include "constraints/pages/TInput.h"
#include "constraints/pages/TOutput.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentView.h"
#include "engine/api/constraint_types.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

TPortStep Pick(const char* path) {
    // The step keeps the pointer, not a copy, so the text must outlive the step; string literals
    // do.
    return {TPortStep::kClick, 0, path};
}
TPortStep CtrlPick(const char* path) {
    return {TPortStep::kCtrlClick, 0, path};
}
TPortStep Type(int id, const char* text) {
    return {TPortStep::kType, id, text};
}
TPortStep Pad(const char* cell) {
    return {TPortStep::kPad, 0, cell};
}
TPortStep Radio(int id) {
    return {TPortStep::kRadio, id, ""};
}
TPortStep Delete() {
    return {TPortStep::kDelete, 0, ""};
}
TPortStep Refresh() {
    return {TPortStep::kRefresh, 0, ""};
}
TPortStep Table(const char* objectAttributeValue) {
    return {TPortStep::kTable, 0, objectAttributeValue};
}

std::unique_ptr<TCnsPortPage> PortPageTest::MakePage(int direction) {
    std::unique_ptr<TCnsPortPage> page;
    if (direction == 0)
        page = std::make_unique<TInput>();
    else
        page = std::make_unique<TOutput>();
    ShowPage(*page);
    return page;
}

TGuiBrowserNode* PortPageTest::FindNode(const TCnsPortPage& page, const QString& path) {
    TGuiBrowserNode* node = page.GetTree()->GetRoot();
    for (const QString& name : path.split(QLatin1Char('/'))) {
        if (node == nullptr)
            return nullptr;
        // A row under a closed parent has no visible rectangle to click, so every level on the way
        // down is opened.
        node->Expand(kExpand, page.GetTree());
        TGuiBrowserNode* found = nullptr;
        // "u_fifo" matches both "u_fifo" and a name starting with "u_fifo (". The last match wins,
        // and no match makes the result null.
        for (TGuiBrowserNode* child : node->GetChildren())
            if (child->GetName() == name || child->GetName().startsWith(name + QStringLiteral(" (")))
                found = child;
        node = found;
    }
    return node;
}

void PortPageTest::Run(TCnsPortPage* page, const TPortStep& step) {
    const QString text = QLatin1String(step.text);
    if (step.kind != TPortStep::kTable) {
        ASSERT_NE(page, nullptr);
    }
    switch (step.kind) {
    case TPortStep::kClick:
    case TPortStep::kCtrlClick: {
        TGuiBrowserNode* node = FindNode(*page, text);
        ASSERT_NE(node, nullptr) << step.text;
        TGuiBrowserCtrl* tree = page->GetTree();
        QTreeWidgetItem* item = tree->GetItem(node);
        ASSERT_NE(item, nullptr) << step.text;
        // The rectangle is in viewport coordinates, so a row scrolled out of sight would be
        // clicked outside the viewport.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton,
                          step.kind == TPortStep::kCtrlClick ? Qt::ControlModifier : Qt::NoModifier,
                          tree->visualItemRect(item).center());
        QCoreApplication::processEvents();
        break;
    }
    case TPortStep::kType:
        if (text.isEmpty())
            ClearField(page->GetControl(step.id));
        else
            TypeInto(page->GetControl(step.id), text);
        break;
    case TPortStep::kPad: {
        auto* combo = qobject_cast<QComboBox*>(page->GetControl(TCnsPageBase::kPadTypeCombo));
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << step.text;
        combo->setCurrentIndex(index);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted
        // here for slots that listen to it.
        emit combo->activated(index);
        break;
    }
    case TPortStep::kRadio:
        Click(page->GetControl(step.id));
        break;
    case TPortStep::kDelete:
        Click(page->GetControl(TCnsPortPage::kDeleteConstraints));
        break;
    case TPortStep::kRefresh:
        page->RefreshPage();
        QCoreApplication::processEvents();
        break;
    case TPortStep::kTable: {
        // The text needs three words with single spaces between them, so a value can't contain a
        // space.
        const QStringList words = text.split(QLatin1Char(' '));
        Store(words[0], words[1].toUtf8().constData(), words[2].toUtf8().constData());
        break;
    }
    }
}

QString PortPageTest::Text(const TCnsPortPage& page, int id) {
    // The control must be a combo box, a button or a line edit; the last cast is used without a
    // test.
    if (auto* combo = qobject_cast<QComboBox*>(page.GetControl(id)))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(page.GetControl(id)))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    return qobject_cast<QLineEdit*>(page.GetControl(id))->text();
}

QString PortPageTest::Key(const QString& object) const {
    if (object.startsWith(QLatin1Char('.')))
        return object;
    // With the view key ".work.demo_top.rtl", "clk" becomes ".work.demo_top.rtl.clk".
    return QString::fromUtf8(api->GetPortTable()->ViewKey().c_str()) + QLatin1Char('.') + object;
}

void PortPageTest::Store(const QString& object, const char* attribute, const char* value) {
    const QByteArray key = Key(object).toUtf8();
    // This is a reference to the map's own slot, so a list made below lands in the map.
    cstr_list*& list = api->GetPortTable()->m_map[key.constData()];
    if (list == nullptr)
        list = new cstr_list;
    list->AddTail(new cstr(key.constData(), attribute, value, "-port"));
}

TRecordTexts PortPageTest::Records(const QString& object) const {
    TRecordTexts records;
    cstr_list* list = nullptr;
    // An unknown key and a null list both read as no records.
    if (!api->GetPortTable()->Lookup(Key(object).toUtf8().constData(), list) || list == nullptr)
        return records;
    // Store appends without looking for an older record of the same attribute; here the later one
    // replaces it.
    for (auto* node = list->GetHeadNode(); node != nullptr; node = node->next)
        if (auto* record = dynamic_cast<cstr*>(node->value))
            records.insert(QString::fromUtf8(record->GetAttributeName().c_str()),
                           record->IsDeleted() ? QStringLiteral("deleted")
                                               : QString::fromUtf8(record->GetValue().c_str()));
    return records;
}

void PortPageTest::ResetTables() {
    api->RebuildTables(GetPresentDesignContent());
}
