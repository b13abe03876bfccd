#pragma once

#include "app/textviews/THVRDoc.h"

// A text document that cannot be edited (reports, logs): its title says
// " - Read Only" and it never asks to be saved.
class THVRReadOnlyDoc : public THVRDoc {
public:
    static inline const QString kReadOnlySuffix = QStringLiteral(" - Read Only");

    void SetTitle(const QString& title) override;
    bool InitModel(const QString& path, bool readOnly) override;
    bool SaveModified() override { return true; }
};
