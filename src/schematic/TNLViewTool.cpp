/*
 * Ties one schematic to the tool framework: incoming messages clear the tool's selection,
 * highlight objects in the document or mark it modified, and outgoing ones post a selection. The
 * document is looked up for each message and may be absent, in which case only the tool's own
 * state changes.
 */
#include "schematic/TNLViewTool.h"

#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "schematic/TNLViewDoc.h"

#include <QFile>

const QString TNLViewTool::kName = QStringLiteral("Schematic Viewer");

// The content's own library file is asked for only when no library is given and there is a
// content.
TNLViewTool::TNLViewTool(TDalContentBase* content, const QString& symbolLibrary,
                         const std::optional<QString>& outputFile)
    : TDalGuiTool(content, kName),
      m_symbolLibrary(symbolLibrary.isEmpty() && content ? content->GetSymbolLibraryFile(nullptr)
                                                         : symbolLibrary) {
    if (!outputFile || outputFile->isEmpty())
        return;
    m_outputFile = *outputFile;
    QFile file(m_outputFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

TNLViewDoc* TNLViewTool::SchematicDocument() const {
    return dynamic_cast<TNLViewDoc*>(GetDocument());
}

int TNLViewTool::HandleMessage(TDalMessage& message) {
    TNLViewDoc* document = SchematicDocument();
    switch (message.GetKind()) {
    case DalMsgClearSelection:
        m_selection.SetSize(0);
        if (document)
            document->ClearSelection();
        return 0;
    case DalMsgHighlightPath:
        // An empty path answers 2 instead of 0, with or without a document.
        if (message.GetObjects().IsEmpty())
            return 2;
        if (document)
            document->HighlightObjects(message.GetObjects());
        return 0;
    case DalMsgDesignChanged:
    case DalMsgDesignChanging:
    case DalMsgGrouped:
    case DalMsgUngrouped:
    case DalMsgStructureEdited:
        // The modified flag is what the view reads as a stale schematic.
        if (document)
            document->SetModifiedFlag(true);
        return 0;
    default:
        return TDalGuiTool::HandleMessage(message);
    }
}

int TNLViewTool::SendSelection(const TDalContentArray<>& objects) {
    TDalMessage message(GetName(), DalMsgSelect);
    message.SetObjects(objects);
    message.SetSenderTool(this);
    return message.PostTo(QStringLiteral("*"));
}
