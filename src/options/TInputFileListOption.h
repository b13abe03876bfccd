#pragma once

#include "options/TArrayOption.h"
#include "options/TInputFile.h"

// The project's input-file list: records in list order, each stored in its
// text form.
class TInputFileListOption : public TArrayOption<TInputFile> {
public:
    explicit TInputFileListOption(const QString& name = QString());

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;

protected:
    QString ElementText(const TInputFile& element) const override { return element.ToText(); }
    bool ParseElement(const QString& text, TInputFile& element) const override {
        return element.FromText(text);
    }
};
