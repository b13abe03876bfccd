#pragma once

#include "app/toolframe/TDalContentBase.h"

// A grouping node of the browser tree: a text that is its name and path. It
// wraps no engine object, so every engine operation answers as for an
// unresolved content.
class TDalContentFolder : public TDalContentBase {
public:
    explicit TDalContentFolder(const QString& text) : TDalContentBase(nullptr, text, text) {}

    std::unique_ptr<TDalContentBase> Clone() const override {
        return std::make_unique<TDalContentFolder>(*this);
    }
    bool IsFolder() const override { return true; }
    const QString& GetFolderText() const { return GetName(); }
};
