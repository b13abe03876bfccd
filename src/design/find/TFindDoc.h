#pragma once

#include "app/toolframe/TGuiDocument.h"

// The find window's document: it holds nothing of its own; the view keeps
// the form and the hits.
class TFindDoc : public TGuiDocument {
public:
    static constexpr int kTemplateId = 30003;
};
