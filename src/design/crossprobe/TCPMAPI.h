#pragma once

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QList>

// "API Crossprobe": translates between design contents and the source lines
// that made them, through the engine's place-of-reference records.
class TCPMAPI : public TDalApi {
public:
    static const QString kName;

    TCPMAPI() : TDalApi(kName) {}

    // One location (first = last line) per source file of each content,
    // appended; FALSE at the first content whose lookup fails.
    bool GetHdlTextInfos(const TDalContentArray<>& contents, QList<TGuiHdlTextInfo>& out) const;
    // The objects among the candidates that each content's source lines also made.
    bool GetCorrespondingContents(const TDalContentArray<>& contents, const TDalContentArray<>& candidates,
                                  TDalContentArray<>& out) const;
    // The objects every line of the locations made, appended; a line that
    // gives nothing by full path is asked again by bare file name. FALSE
    // when a lookup fails.
    bool GetContentsForText(const QList<TGuiHdlTextInfo>& locations, TDalContentArray<>& out) const;
};
