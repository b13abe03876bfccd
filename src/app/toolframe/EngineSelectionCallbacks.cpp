/*
 * Carries out the engine's selection and edit commands in the front end. A select command's table
 * becomes contents, which are grouped by view; each group goes out as one select message to "*",
 * after the tools asked for have been opened or cross-probed. Reading the selection goes straight
 * to the manager's own selection. The select, clear and read handlers do nothing without a
 * manager.
 */
#include "app/toolframe/EngineSelectionCallbacks.h"

#include "app/docview/TFrameHost.h"
#include "app/toolframe/TDalContentProvider.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"

#include <QApplication>
#include <QList>
#include <cstdint>
#include <map>

namespace {

// The contents come back in table order, and objects for which the provider makes no content are
// left out, so the list can be shorter than the table or empty.
QList<TDalContentBase*> ContentsOf(st_table* objects, TDalContentProvider& provider) {
    QList<TDalContentBase*> contents;
    st_generator* generator = st_init_gen(objects);
    char* object = nullptr;
    char* type = nullptr;
    while (st_gen(generator, &object, &type) != 0) {
        // The table keeps the type code in the pointer value itself, not behind it: a stored value
        // of 7 is type 7 and must not be dereferenced.
        const int typeCode = static_cast<int>(reinterpret_cast<std::intptr_t>(type));
        if (TDalContentBase* content = provider.CreateContent(typeCode, object, nullptr)) {
            contents.append(content);
        }
    }
    st_free_gen(generator);
    return contents;
}

// Each group: the view, then the contents it holds in table order; by the
// view's path (two views of one name in different cells stay apart).
std::map<QString, QList<TDalContentBase*>> GroupByView(const QList<TDalContentBase*>& contents) {
    std::map<QString, QList<TDalContentBase*>> groups;
    for (TDalContentBase* content : contents) {
        TDalContentBase* view = content->GetContextObject();
        // Left out are contents without a view and a view that is its own context, so a table
        // holding only such contents gives no groups and no select message.
        if (view == nullptr || view == content || !view->IsView()) {
            continue;
        }
        QList<TDalContentBase*>& group = groups[view->GetPath()];
        // The view goes in once, ahead of its contents: two nets of one view give a group of
        // three.
        if (group.isEmpty()) {
            group.append(view);
        }
        group.append(content);
    }
    return groups;
}

QString ToolPathOf(const TDalContentBase* content, const QString& kind) {
    return content != nullptr ? content->GetToolPath(kind) : QString();
}

// Sends the contents to the factory; FALSE when the factory is missing.
bool CrossProbe(TDalManager& manager, const QString& factoryName, int kind,
                const QList<TDalContentBase*>& contents) {
    TDalFactory* factory = manager.FindFactory(factoryName);
    if (factory == nullptr) {
        return false;
    }
    TDalMessage message(QString(), kind);
    for (TDalContentBase* content : contents) {
        message.AddObject(content);
    }
    message.SetToFactories(true);
    // A non-zero answer only beeps; the result stays true, so the select command carries on.
    if (factory->ReceiveMessage(message) != 0) {
        QApplication::beep();
    }
    return true;
}

} // namespace

void OnEngineGetSelection(lsList* list, int kind) {
    TDalManager* manager = GetDalManager();
    if (manager == nullptr || list == nullptr) {
        return;
    }
    manager->GetSelection().ToEngineList(list, kind);
}

void OnEngineSelect(st_table* objects, int add, int showBrowser, int openSchematic, int hdlSource,
                    int corbel) {
    TDalManager* manager = GetDalManager();
    TDalContentProvider* provider = TDalContentProvider::Current();
    if (manager == nullptr || provider == nullptr || objects == nullptr) {
        return;
    }
    const QList<TDalContentBase*> contents = ContentsOf(objects, *provider);
    if (contents.isEmpty()) {
        return;
    }
    const std::map<QString, QList<TDalContentBase*>> groups = GroupByView(contents);
    TDalContentBase* root = provider->GetRootContent();
    // The browser is opened only when no tool has its path yet, and before the select messages go
    // out.
    if (showBrowser != 0 && root != nullptr &&
        manager->FindTool(root->GetToolPath(QStringLiteral("Browser"))) == nullptr) {
        manager->CreateTool(root, QStringLiteral("Browser"), false, true, 0, 0);
    }
    // A missing factory ends the command here, before any select message is sent; the same holds
    // for the source step below.
    if (corbel != 0 &&
        !CrossProbe(*manager, QStringLiteral("Corbel Interface"), DalMsgCrossProbeCorbel, contents)) {
        return;
    }
    if (hdlSource != 0 && !CrossProbe(*manager, QStringLiteral("HDL Text"), DalMsgShowHdlSource, contents)) {
        return;
    }
    const QString schematicViewer = QStringLiteral("Schematic Viewer");
    for (const auto& [label, group] : groups) {
        if (group.size() < 2) {
            continue;
        }
        TDalContentBase* view = group.first();
        if (openSchematic != 0 && manager->FindTool(view->GetToolPath(schematicViewer)) == nullptr) {
            manager->CreateTool(view, schematicViewer, false, true, 0, 0);
        }
        TDalMessage message(ToolPathOf(root, QStringLiteral("Browser Control")), DalMsgSelect);
        // Element 0 is the view, which is not itself selected, so the contents start at 1.
        for (int i = 1; i < group.size(); ++i) {
            message.AddObject(group[i]);
        }
        message.SetPayload(0, add);
        message.SendTo(QStringLiteral("*"));
    }
}

void OnEngineClearSelection() {
    if (GetDalManager() == nullptr) {
        return;
    }
    TDalMessage message(QString(), DalMsgClearSelection);
    message.SendTo(QStringLiteral("*"));
}

int OnEngineEditFiles(array_t* names, int line) {
    // Null names and a missing host open nothing but still count: three names with one null open
    // two and answer 3.
    const int count = names != nullptr ? names->num : 0;
    TFrameHost* host = TFrameHost::Current();
    for (int i = 0; i < count; ++i) {
        const char* name = reinterpret_cast<char**>(names->space)[i];
        if (host != nullptr && name != nullptr) {
            host->OpenDocumentAtLine(QString::fromUtf8(name), line);
        }
    }
    return count;
}

void RegisterEngineSelectionCallbacks() {
    vorta_register_get_selection(OnEngineGetSelection);
    vorta_register_select_cmd(OnEngineSelect, OnEngineClearSelection);
    vorta_register_edit_cmd(OnEngineEditFiles);
}
