#pragma once

#include "app/docview/THVRMultiDocTemplate.h"

// The template of documents that tools open: the document manager only
// finds the ones already open and never opens a file in it itself.
class TToolDocTemplate : public THVRMultiDocTemplate {
public:
    using THVRMultiDocTemplate::THVRMultiDocTemplate;

    Confidence MatchDocType(const QString& path, TDocument*& document) const override {
        const Confidence match = THVRMultiDocTemplate::MatchDocType(path, document);
        return match == yesAlreadyOpen ? match : noAttempt;
    }
};
