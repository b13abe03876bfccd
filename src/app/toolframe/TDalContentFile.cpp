/*
 * Makes a content from a file path alone, so both path forms are the stored path and there are no
 * parts to split.
 */
#include "app/toolframe/TDalContentFile.h"

namespace {

QString ForwardSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

TDalContentFile::TDalContentFile(const QString& path) {
    const QString stored = ForwardSlashes(path);
    SetPath(stored);
    // "a\b.v" is stored as "a/b.v" and named "b.v"; without a slash, -1 + 1 takes the whole path.
    SetName(stored.mid(stored.lastIndexOf(QLatin1Char('/')) + 1));
}

std::unique_ptr<TDalContentBase> TDalContentFile::Clone() const {
    return std::make_unique<TDalContentFile>(*this);
}

QString TDalContentFile::GetPath(bool) const {
    return GetPath();
}

bool TDalContentFile::SplitPath(QStringList&) const {
    return false;
}
