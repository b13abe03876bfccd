#pragma once

#include "app/textviews/THVREditDoc.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QList>

// The document of an HDL source shown by the "HDL Text" tool: the editor's
// document with the locations the last trace asked it to show. Selections
// of the tool bus leave it unchanged; only a trace moves it.
class TGuiHdlDoc : public THVREditDoc {
public:
    // A view update hint: the hint object is the location to show.
    static constexpr long kHintShowLocation = 200;

    // The path may be a tool path ("HDL Text::/src/top.v"): its name part is
    // the file. Only regular files open; anything else is an error line in
    // the transcript.
    bool OnOpenDocument(const QString& path) override;

    int SelectObject(TDalContentBase* content, bool add, int flag) override;
    int SelectObjects(const TDalContentArray<>& objects, int payload, int flag) override;

    // Takes the locations; the views show the first one.
    void ShowLocations(const QList<TGuiHdlTextInfo>& locations);
    const QList<TGuiHdlTextInfo>& GetLocations() const { return m_locations; }
    void SetLocations(const QList<TGuiHdlTextInfo>& locations) { m_locations = locations; }

private:
    QList<TGuiHdlTextInfo> m_locations;
};
