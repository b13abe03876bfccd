#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QList>

class TDalContentInstance;
class TDalContentLibset;
class TDalContentView;

// The contents of engine objects as the engine hands them out: the root, the
// present design, any object by its type code and scope, the related objects
// of a place-of-reference table.

// The cached content of the engine's library set, made on first use; NULL
// without a store.
TDalContentLibset* GetRootContent();
// The content of the engine's present design when it is a view, else NULL.
TDalContentView* GetPresentDesignContent();
// The cached content of an engine object by its type code (0 to 7, 19)
// under the scope given as an engine list of enclosing instances (innermost
// first); NULL for any other code.
TDalContentBase* CreateContent(int typeCode, void* object, lsList scope);
// The instance content of the list's first element, each element scoped by
// the one after it; NULL for an empty or missing list.
TDalContentInstance* MakeScopeChain(lsList instances);
// Appends the content of every entry of a table (key object, value type code).
void ContentsFromTable(st_table* table, TDalContentArray<>& contents);
// One source location per entry of a table (key file name, value line).
QList<TGuiHdlTextInfo> HdlInfosFromTable(st_table* table);
// Whether the other content lies in the hierarchy of the outermost scope
// ancestor of the content (every content lies in the library set's).
bool IsInHierarchyOf(const TDalContentBase* content, const TDalContentBase* other);
// Tells every tool, at once, that the content was renamed from the old name
// (message 165 with the old name as sender and text).
void NotifyRenamed(TDalContentBase* content, const QString& oldName);
// Renames the content's engine object to the first word of the text through
// the engine's setter and tells the tools; FALSE while busy, for an empty
// word and when the engine refuses the name (then nobody is told).
bool RenameEngineObject(TDalContentBase& content, const QString& text, int (*setName)(void*, const char*));
