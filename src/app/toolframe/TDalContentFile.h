#pragma once

#include "app/toolframe/TDalContentBase.h"

// The content of a file path: what a tool that shows a file is made for. It
// wraps no engine object; its name is the file's name.
class TDalContentFile : public TDalContentBase {
public:
    // Backslashes of the path become "/".
    explicit TDalContentFile(const QString& path);

    std::unique_ptr<TDalContentBase> Clone() const override;
    // The stored path, in both forms.
    using TDalContentBase::GetPath;
    QString GetPath(bool asDesignName) const override;
    bool SplitPath(QStringList& parts) const override;
    bool IsFile() const override { return true; }
    bool IsValid() const override { return !GetPath().isEmpty(); }

    QString GetFilePath() const { return GetPath(); }
};
