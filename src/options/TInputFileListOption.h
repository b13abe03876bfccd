#pragma once

#include "options/TArrayOption.h"
#include "options/TInputFile.h"

// The project's input-file list: records in list order, each stored in its
// text form in settings and project files. The engine knows the list as the
// Tcl list of the design files' paths ("{ /p/a.vhd /p/b.v }"): that is the
// option's text, and reading the text back takes the engine's list of
// paths, keeping each listed record with its library, technology and format.
class TInputFileListOption : public TArrayOption<TInputFile> {
public:
    explicit TInputFileListOption(const QString& name = QString());

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    // The design files become the paths of the list, in its order: a listed
    // record stays as it is, a new path that names a file joins library
    // "work", other paths are passed over; the other records stay after them.
    // A list equal to the option's text changes nothing.
    bool SetText(const QString& text) override;
    // Two texts name the same paths in the same order (case counts).
    bool IsSameText(const QString& a, const QString& b) const override;
    QString GetValueWord(const QString& text) const override;

protected:
    QString ElementText(const TInputFile& element) const override { return element.ToText(); }
    bool ParseElement(const QString& text, TInputFile& element) const override {
        return element.FromText(text);
    }
};
