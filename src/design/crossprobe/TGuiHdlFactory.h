#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QList>

class TCPMAPI;

// The factory "HDL Text": it claims VHDL and Verilog files, makes one tool
// per source file and turns requests to trace design objects to their HDL
// source into editors with the lines selected.
class TGuiHdlFactory : public TDalFactory {
public:
    static const QString kName;
    static constexpr int kTemplateId = 215;

    TGuiHdlFactory();

    THVRMultiDocTemplate* GetDocTemplate() override { return m_template; }
    ViewClass GetViewClass() override;
    bool AddDocTemplates(TDocManager& manager) override;
    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
    TDalToolBase* CreateToolForContent(TDalContentFile* content, int a, int b) override;

    // 3 and 202 with a file: claimed (0) for an HDL extension, else 1; 2 for
    // an empty text. 202 without a file steps to the next location of the
    // last trace (0, or 2 without one). 200: the objects traced to their
    // source (0 when locations were found, else 2).
    int HandleMessage(TDalMessage& message) override;

    // Whether the path (double quotes around it dropped) has an HDL extension.
    static bool IsHdlFile(const QString& path);
    const QList<TGuiHdlTextInfo>& GetLocations() const { return m_locations; }

private:
    int TraceToSource(const TDalMessage& message);
    int ShowNextLocation();
    // The transcript names the objects that have no source to open.
    static void ReportMissingSources(const TCPMAPI& crossProbe, const TDalContentArray<>& objects);
    // Opens the location's file and selects its lines; FALSE when it cannot open.
    bool ShowLocation(const TGuiHdlTextInfo& location);

    // Owned by the document manager.
    THVRMultiDocTemplate* m_template = nullptr;
    QList<TGuiHdlTextInfo> m_locations;
    qsizetype m_shown = -1;
};
