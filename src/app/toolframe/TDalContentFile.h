#pragma once

#include "app/toolframe/TDalContentBase.h"

// The content of a file path: what a tool that shows a file is made for.
class TDalContentFile : public TDalContentBase {
public:
    // Backslashes of the path become "/".
    explicit TDalContentFile(const QString& path);

    QString GetName() const override;
    QString GetDesignPath() const override { return m_path; }

private:
    QString m_path;
};
